/*
 * Reads BW_COMPOSITOR once at construction and then sends each request to the compositor it names.
 * For sway, commands and tree queries go through swaymsg and its JSON replies. For KWin, a
 * JavaScript file is loaded, run and unloaded over dbus-send, and KWin's size answers come back
 * through a log that is polled for a mark. For mutter, keys are sent with xdotool. Every outside
 * tool goes through Run, and sway and KWin pick a window by this process's pid and the exact
 * title.
 */
#include "NestedCompositor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <functional>

namespace {

// Bounds each tool's run and KWinHolding's polling of the log: 20 seconds each.
constexpr int kToolMs = 20000;

// Runs a tool to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A tool that fails to start, times out, crashes or exits non-zero all give nullopt, so
    // callers cannot tell these apart.
    if (!process.waitForFinished(kToolMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The first node of sway's tree, depth first, that `match` accepts.
std::optional<QJsonObject> FindNode(const QJsonObject& node, const std::function<bool(const QJsonObject&)>& match) {
    // The node is tested before its children, and tiled children ("nodes") before floating ones,
    // so the first match in that order wins.
    if (match(node)) return node;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            if (auto found = FindNode(child.toObject(), match)) return found;
    return std::nullopt;
}

// A string as a JavaScript literal.
QString JsString(const QString& s) {
    // Serializes a one-element JSON array and strips its brackets, which leaves a quoted, escaped
    // literal: a"b becomes ["a\"b"], and then "a\"b".
    return QString::fromUtf8(QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// sway's criteria value: quoted, its own quotes escaped.
QString SwayString(const QString& s) {
    QString escaped = s;
    // Only double quotes are escaped here; callers first pass the title through
    // QRegularExpression::escape.
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace

// Any other value, or no variable at all, leaves m_kind as Unknown, and then every request returns
// false or nullopt.
NestedCompositor::NestedCompositor() : m_name(QString::fromLocal8Bit(qgetenv("BW_COMPOSITOR"))) {
    if (m_name == QLatin1String("mutter")) m_kind = Mutter;
    else if (m_name == QLatin1String("kwin")) m_kind = KWin;
    else if (m_name == QLatin1String("sway")) m_kind = Sway;
}

std::optional<NestedCompositor::Held> NestedCompositor::Holding(const QString& title) const {
    // mutter and Unknown both fall through to nullopt.
    if (m_kind == KWin) return KWinHolding(title);
    if (m_kind != Sway) return std::nullopt;
    const std::optional<QByteArray> tree = Run(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"),
                                                                           QStringLiteral("get_tree")});
    if (!tree) return std::nullopt;
    const qint64 pid = QCoreApplication::applicationPid();
    // Both pid and name must match, so a window of another process with the same title is never
    // picked.
    const std::optional<QJsonObject> node = FindNode(QJsonDocument::fromJson(*tree).object(), [&](const QJsonObject& n) {
        return n.value(QLatin1String("pid")).toInteger() == pid && n.value(QLatin1String("name")).toString() == title;
    });
    if (!node) return std::nullopt;
    // A missing rect or key reads as zero, giving a zero size rather than a failure.
    const auto size = [&](const char* key) {
        const QJsonObject rect = node->value(QLatin1String(key)).toObject();
        return QSize(rect.value(QLatin1String("width")).toInt(), rect.value(QLatin1String("height")).toInt());
    };
    // Its "geometry" is the window's size when it first showed, not now.
    return Held{size("window_rect"), std::nullopt,
                node->value(QLatin1String("type")).toString() == QLatin1String("floating_con")};
}

// KWin says what it holds in its log (BW_COMPOSITOR_LOG), which a script of
// the test's writes into, each answer with a mark of its own.
std::optional<NestedCompositor::Held> NestedCompositor::KWinHolding(const QString& title) const {
    // The log only grows, so each call needs its own mark; the second call waits for "bw-held-2"
    // and ignores the answer to the first.
    static int asked = 0;
    const QString mark = QStringLiteral("bw-held-%1").arg(++asked);
    if (!KWinScript(title, QStringLiteral("var f = w.frameGeometry, b = w.bufferGeometry;"
                                          " print(\"%1 \" + f.width + \" \" + f.height + \" \" + b.width + \" \" + b.height);")
                               .arg(mark)))
        return std::nullopt;
    QFile log(QString::fromLocal8Bit(qgetenv("BW_COMPOSITOR_LOG")));
    // The four captures are the frame's width and height, then the buffer's width and height.
    const QRegularExpression answer(mark + QStringLiteral(" (\\d+) (\\d+) (\\d+) (\\d+)"));
    QElapsedTimer clock;
    clock.start();
    // The script prints its answer at some later point, so the whole log is reopened and searched
    // every 20 ms until the mark appears or kToolMs runs out.
    while (clock.elapsed() < kToolMs) {
        if (log.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch m = answer.match(QString::fromUtf8(log.readAll()));
            log.close();
            if (m.hasMatch())
                return Held{QSize(m.captured(1).toInt(), m.captured(2).toInt()),
                            QSize(m.captured(3).toInt(), m.captured(4).toInt()), true};
        }
        QThread::msleep(20);
    }
    return std::nullopt;
}

bool NestedCompositor::ImposeSize(const QString& title, QSize size) const {
    switch (m_kind) {
        case Sway:
            // The criteria pick this process's window with that title, and Swaymsg decides success
            // from sway's reply.
            return Swaymsg(QStringLiteral("[pid=%1 title=%2] resize set %3 %4")
                               .arg(QCoreApplication::applicationPid())
                               .arg(SwayString(QRegularExpression::escape(title)))
                               .arg(size.width())
                               .arg(size.height()));
        case KWin:
            // Keeps the frame's x and y and replaces its width and height, so the size given is
            // the frame's size, decorations included.
            return KWinScript(title, QStringLiteral("var r = w.frameGeometry;"
                                                    " w.frameGeometry = {x: r.x, y: r.y, width: %1, height: %2};")
                                         .arg(size.width())
                                         .arg(size.height()));
        default: return false;
    }
}

bool NestedCompositor::Tile(const QString& title) const {
    // Runs nothing and returns false for every kind but sway.
    return m_kind == Sway && Swaymsg(QStringLiteral("[pid=%1 title=%2] floating disable")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(SwayString(QRegularExpression::escape(title))));
}

bool NestedCompositor::Close(const QString& title) const {
    switch (m_kind) {
        case Sway:
            return Swaymsg(QStringLiteral("[pid=%1 title=%2] kill")
                               .arg(QCoreApplication::applicationPid())
                               .arg(SwayString(QRegularExpression::escape(title))));
        case KWin:
            return KWinScript(title, QStringLiteral("w.closeWindow();"));
        case Mutter:
            // mutter's own key, which reaches it through the X server it is
            // nested in once the pointer is over its window.
            return Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("20"),
                                                   QStringLiteral("20")}) &&
                   Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
        default: return false;
    }
}

bool NestedCompositor::Swaymsg(const QString& command) const {
    // With -r, swaymsg prints a JSON array with one result per command.
    const std::optional<QByteArray> reply = Run(QStringLiteral("swaymsg"), {QStringLiteral("-r"), command});
    if (!reply) return false;
    const QJsonArray results = QJsonDocument::fromJson(*reply).array();
    // An empty or unparsable reply counts as failure, and so does any result without success true.
    return !results.isEmpty() && std::all_of(results.begin(), results.end(), [](const QJsonValue& r) {
        return r.toObject().value(QLatin1String("success")).toBool();
    });
}

// Runs `action` on this process's window with that caption (KWin's has
// single spaces), as `w`: the
// script is loaded, run and unloaded through KWin's scripting interface on
// the session bus.
bool NestedCompositor::KWinScript(const QString& title, const QString& action) const {
    // The file is deleted when `file` goes out of scope, after the unload call, so it still exists
    // while KWin loads it.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/bw-kwin-XXXXXX.js"));
    if (!file.open()) return false;
    const QString script = QStringLiteral("var clients = workspace.clientList();\n"
                                          "for (var i = 0; i < clients.length; ++i) {\n"
                                          "  var w = clients[i];\n"
                                          "  if (w.pid == %1 && w.caption.replace(/\\s+/g, \" \").trim() == %2) { %3 }\n"
                                          "}\n")
                               .arg(QCoreApplication::applicationPid())
                               .arg(JsString(title.simplified()), action);
    file.write(script.toUtf8());
    // Flushed so that KWin reads the whole script from disk when it loads it.
    file.flush();
    // Each load gets its own plugin name, so unloading by that name removes only this script.
    static int count = 0;
    const QString name = QStringLiteral("bw-%1").arg(++count);
    const QString dest = QStringLiteral("--dest=org.kde.KWin");
    const std::optional<QByteArray> loaded =
        Run(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"), dest,
                                          QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting.loadScript"),
                                          QStringLiteral("string:") + file.fileName(), QStringLiteral("string:") + name});
    // loadScript replies with "int32 N". A failed dbus-send gives empty text and no match, and a
    // negative N means KWin would not load the script.
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("int32 (\\d+)")).match(QString::fromUtf8(loaded.value_or("")));
    if (!id.hasMatch() || id.captured(1).toInt() < 0) return false;
    // The script's object: "/N" in KWin 5, "/Scripting/ScriptN" in KWin 6.
    const auto run = [&](const QString& path) {
        return Run(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"), dest, path,
                                                 QStringLiteral("org.kde.kwin.Script.run")})
            .has_value();
    };
    // The second path is tried only when running the first fails.
    const bool ran = run(QLatin1Char('/') + id.captured(1)) || run(QStringLiteral("/Scripting/Script") + id.captured(1));
    // The script is unloaded whether or not it ran, and the result of the unload is ignored.
    Run(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"), dest,
                                      QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting.unloadScript"),
                                      QStringLiteral("string:") + name});
    return ran;
}
