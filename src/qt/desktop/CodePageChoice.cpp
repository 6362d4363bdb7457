/*
 * Builds the list of offered code pages once, titles a code page with its translated name, and
 * keeps the person's choice in a per-user INI settings file between runs. SaveAnsiCodePage writes
 * the number under one key; SavedAnsiCodePage reads it back, and a value that is not a number or
 * not a known code page is reported and ignored.
 */
#include "qt/desktop/CodePageChoice.h"

#include <QSettings>

#include "app/AnsiCodePageList.h"
#include "platform/CodePage.h"
#include "qt/desktop/Translation.h"

namespace qtfront {

namespace {

const char kSettingsKey[] = "ansiCodePage";

QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("bitwright"),
                     QStringLiteral("bitwright"));
}

}  // namespace

const std::vector<AnsiCodePage>& AnsiCodePages() {
    // Built on the first call only; every later call returns the same vector.
    static const std::vector<AnsiCodePage> pages = [] {
        std::vector<AnsiCodePage> list;
        for (const app::AnsiCodePageName& page : app::kAnsiCodePages) list.push_back({page.number, page.name});
        return list;
    }();
    return pages;
}

QString CodePageTitle(unsigned codePage) {
    for (const AnsiCodePage& page : AnsiCodePages())
        if (page.number == codePage)
            return QStringLiteral("%1 %2").arg(codePage).arg(UiText(QString::fromUtf8(page.name)));
    // A page not in the list, such as 437, shows as "437" alone.
    return QString::number(codePage);
}

std::optional<unsigned> SavedAnsiCodePage() {
    const QSettings settings = Settings();
    const QVariant value = settings.value(QLatin1String(kSettingsKey));
    // A missing key is the ordinary first run, so it gives nothing without a warning.
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const unsigned codePage = value.toUInt(&ok);
    // toUInt clears `ok` for text that is not a number, so such text falls through to the warning
    // like an unknown page.
    if (ok && platform::IsCodePageKnown(codePage)) return codePage;
    // A person who edited the file wants to hear why it had no effect.
    qWarning("bitwright: %s",
             qPrintable(UiText(QStringLiteral("忽略了 %1 中的 %2=%3：不是认识的代码页"))
                            .arg(settings.fileName(), QLatin1String(kSettingsKey), value.toString())));
    return std::nullopt;
}

void SaveAnsiCodePage(unsigned codePage) { Settings().setValue(QLatin1String(kSettingsKey), codePage); }

}  // namespace qtfront
