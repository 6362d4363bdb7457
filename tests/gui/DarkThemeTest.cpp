// The windows under a dark desktop theme, read from their pixels: the dialog
// keeps its light picture, so every text drawn on it or on the dialog's own
// light colours is dark, and the standard controls keep the theme's pairs of
// colours. Every text must stand out from what is behind it by a contrast of
// at least 4.5:1; the figures are printed. The radio and check marks over
// the picture keep a light face with a dark mark, checked or not.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

#include "FreshMainWindow.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "extras/CAboutDlg.h"
#include "qt/views/ControlView.h"
#include "qt/window/DialogWindow.h"
#include "qt/textbox/PlainTextBox.h"
#include "qt/desktop/QtDesktop.h"

using qtfront::DialogWindow;

namespace {

// A dark theme's colours, as Breeze Dark has them.
QPalette DarkPalette() {
    QPalette p;
    const QColor text(0xFC, 0xFC, 0xFC);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText, QPalette::BrightText, QPalette::ToolTipText})
        p.setColor(role, text);
    p.setColor(QPalette::Window, QColor(0x2A, 0x2E, 0x32));
    p.setColor(QPalette::Base, QColor(0x1B, 0x1E, 0x20));
    p.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    p.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3B));
    p.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    p.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3B));
    p.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4C));
    p.setColor(QPalette::Midlight, QColor(0x36, 0x3B, 0x40));
    p.setColor(QPalette::Mid, QColor(0x20, 0x23, 0x26));
    p.setColor(QPalette::Dark, QColor(0x19, 0x1B, 0x1D));
    p.setColor(QPalette::Shadow, QColor(0x0F, 0x10, 0x11));
    return p;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Swaps the text a widget shows, without any signal reaching the model;
// false for a widget that shows no text.
bool SwapText(QWidget* w, QString& text) {
    const QSignalBlocker blocker(w);
    QString old;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() && text.isEmpty()) return false;
        old = label->text();
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        old = group->title();
        group->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        old = button->text();
        button->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        old = edit->text();
        edit->setText(text);
    } else if (auto* box = qobject_cast<qtfront::PlainTextBox*>(w)) {
        old = box->Text();
        box->SetText(text);
    } else {
        return false;
    }
    text = old;
    return true;
}

struct Measure {
    double contrast = 0;
    QColor ink;
    QColor background;
};

// The text's contrast with what is behind it: the window is grabbed with and
// without the text; the pixels that differ are the text's. Its ink is the
// one that stands out most; its background, the least different one of
// those the text covers. Nothing measured for a widget that shows no text.
std::optional<Measure> TextContrast(QWidget* window, QWidget* w) {
    QString swapped;
    const QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
    const QImage with = window->grab(rect).toImage();
    if (!SwapText(w, swapped)) return std::nullopt;
    const QImage without = window->grab(rect).toImage();
    const bool shown = !swapped.trimmed().isEmpty();
    SwapText(w, swapped);
    if (!shown) return std::nullopt;
    std::vector<QPoint> text;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) text.emplace_back(x, y);
    if (text.empty()) return std::nullopt;
    Measure m;
    double most = 0;
    for (const QPoint& p : text) {
        const double c = Contrast(with.pixelColor(p), without.pixelColor(p));
        if (c > most) {
            most = c;
            m.ink = with.pixelColor(p);
        }
    }
    m.contrast = 1e9;
    for (const QPoint& p : text) {
        const double c = Contrast(m.ink, without.pixelColor(p));
        if (c < m.contrast) {
            m.contrast = c;
            m.background = without.pixelColor(p);
        }
    }
    return m;
}

QString KindOf(const qtfront::ControlView& view, QWidget* w) {
    const platform::CWnd& c = view.Control();
    switch (c.Kind()) {
        case platform::ControlKind::Static: return QStringLiteral("label");
        case platform::ControlKind::GroupBox: return QStringLiteral("group caption");
        case platform::ControlKind::AutoRadioButton: return QStringLiteral("radio button");
        case platform::ControlKind::AutoCheckBox: return QStringLiteral("check box");
        case platform::ControlKind::MultiLineEdit: return QStringLiteral("multi-line box");
        case platform::ControlKind::Edit: {
            const QColor face = qobject_cast<QLineEdit*>(w)->palette().color(QPalette::Base);
            if (face == QColor(192, 192, 192)) return QStringLiteral("grey box (cell 1, Overflow)");
            if (face == QColor(255, 255, 255)) return QStringLiteral("white cell");
            return QStringLiteral("standard box");
        }
        default:
            return w->property("bwSeeThrough").toBool() ? QStringLiteral("see-through push button")
                                                         : QStringLiteral("push button");
    }
}

// The pixels of a radio's or check box's mark, as the window shows them
// over its picture.
QImage MarkPixels(QWidget* window, QAbstractButton* button) {
    const bool radio = button->autoExclusive() || button->inherits("QRadioButton");
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect mark = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    return window->grab(QRect(button->mapTo(window, mark.topLeft()), mark.size())).toImage();
}

// The luminance of the pixels along the middle row of a mark, from its
// centre outwards on both sides, leaving out the outline's two pixels.
std::vector<double> RowFromCentre(const QImage& mark) {
    const int y = mark.height() / 2;
    const int centre = mark.width() / 2;
    std::vector<double> row;
    for (int dx = 0; centre - dx >= 2 && centre + dx < mark.width() - 2; ++dx) {
        row.push_back(std::max(Luminance(mark.pixelColor(centre - dx, y)), Luminance(mark.pixelColor(centre + dx, y))));
    }
    return row;
}

}  // namespace

class DarkThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyTextStandsOutFromItsBackground();
    void decimalBoxWithoutOverflowKeepsTheThemesColours();
    void radioAndCheckMarksKeepALightFace();

private:
    QWidget* W(int id) const { return m_window->ControlWidget(id); }
    // The lowest contrast of each kind of text in the window.
    void CheckWindow(DialogWindow* window, const QString& title);

    qtfront::QtDesktop m_desktop;
    std::unique_ptr<CBitwrightDlg> m_dialog;
    std::unique_ptr<DialogWindow> m_window;
};

void DarkThemeTest::initTestCase() {
    platform::SetDesktop(&m_desktop);
    // Under GTK's platform theme its own dark colours are used, and the
    // style's palette is the theme's too.
    if (qgetenv("QT_QPA_PLATFORMTHEME") != "gtk3") return QApplication::setPalette(DarkPalette());
    if (Luminance(QApplication::palette().color(QPalette::Window)) > 0.2)
        QSKIP("no dark GTK theme: is Qt's gtk3 platform theme installed?");
}

void DarkThemeTest::init() { OpenFreshMainWindow(m_desktop, m_dialog, m_window); }

void DarkThemeTest::cleanup() {
    m_window.reset();
    m_dialog.reset();
}

void DarkThemeTest::CheckWindow(DialogWindow* window, const QString& title) {
    std::map<QString, std::pair<Measure, QString>> worst;
    for (QObject* o : window->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        const qtfront::ControlView* view = qtfront::ControlView::Of(w);
        if (!view || !w->isVisible() || w->visibleRegion().isEmpty()) continue;
        const std::optional<Measure> m = TextContrast(window, w);
        if (!m) continue;
        const QString kind = KindOf(*view, w);
        auto it = worst.find(kind);
        if (it == worst.end() || m->contrast < it->second.first.contrast)
            worst[kind] = {*m, QString::number(view->Control().GetDlgCtrlID())};
    }
    QVERIFY(!worst.empty());
    for (const auto& [kind, found] : worst) {
        const Measure& m = found.first;
        std::printf("%s, %s: lowest contrast %.2f:1 (control %s, %s on %s)\n", qPrintable(title), qPrintable(kind),
                    m.contrast, qPrintable(found.second), qPrintable(m.ink.name()), qPrintable(m.background.name()));
        QVERIFY2(m.contrast >= 4.5, qPrintable(QStringLiteral("%1 %2: %3").arg(kind, found.second).arg(m.contrast)));
    }
}

void DarkThemeTest::everyTextStandsOutFromItsBackground() {
    // Something in every kind of box: cells holding 1 and 0, the overflow
    // marker, the panel's boxes; then each of the background pictures.
    QTest::keyClicks(W(IDC_HEX), QStringLiteral("5"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Overflow"));
    QTest::mouseClick(W(IDC_OPERAND_DEC), Qt::LeftButton);
    QTest::keyClick(W(IDC_OPERAND_DEC), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(W(IDC_OPERAND_DEC), Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    QTest::mouseClick(qobject_cast<qtfront::PlainTextBox*>(W(IDC_TEXT))->viewport(), Qt::LeftButton);
    QTest::keyClicks(W(IDC_TEXT), QStringLiteral("Ab"));
    QTest::mouseClick(W(IDC_SHIFT_COUNT), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(m_window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-dark-theme.png")));
    for (int picture : kBackgroundBitmaps) {
        m_dialog->SetBackgroundImage(picture);
        m_dialog->Touch();
        m_window->Sync();
        CheckWindow(m_window.get(), QStringLiteral("main window on picture %1").arg(picture));
    }

    // The About box has no picture: its texts are the theme's own.
    CAboutDlg about;
    std::unique_ptr<DialogWindow> window = m_desktop.Open(about);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-dark-theme-about.png")));
    CheckWindow(window.get(), QStringLiteral("About box"));
}

void DarkThemeTest::decimalBoxWithoutOverflowKeepsTheThemesColours() {
    const QPalette dark = DarkPalette();
    auto* dec = qobject_cast<QLineEdit*>(W(IDC_DEC));
    QCOMPARE(dec->palette().color(QPalette::Base), dark.color(QPalette::Base));
    QCOMPARE(dec->palette().color(QPalette::Text), dark.color(QPalette::Text));
    const QRect r(dec->mapTo(m_window.get(), QPoint(0, 0)), dec->size());
    const QImage face = m_window->grab(r).toImage();
    QCOMPARE(face.pixelColor(face.width() - 4, face.height() / 2), dark.color(QPalette::Base));
    // A cell keeps its white, with dark text.
    auto* cell = qobject_cast<QLineEdit*>(W(kBitCellIds[3]));
    QCOMPARE(cell->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(cell->palette().color(QPalette::Text), QColor(Qt::black));
}

void DarkThemeTest::radioAndCheckMarksKeepALightFace() {
    // Both states of the check box; the panel's radios with it.
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
    QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
    QTRY_VERIFY(W(IDC_TEXT)->visibleRegion().isEmpty());
    int seen[2][2] = {};  // [radio][checked]
    for (bool open : {false, true}) {
        if (open) {
            QTest::mouseClick(W(IDC_ENCODING_PANEL), Qt::LeftButton);
            QTRY_VERIFY(!W(IDC_TEXT)->visibleRegion().isEmpty());
        }
        for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
            if (!button->isCheckable() || !button->isVisible() || button->visibleRegion().isEmpty()) continue;
            const bool radio = button->inherits("QRadioButton");
            const bool checked = button->isChecked();
            const QImage mark = MarkPixels(m_window.get(), button);
            const std::vector<double> row = RowFromCentre(mark);
            QVERIFY(row.size() >= 3);
            const QString name = QStringLiteral("%1 %2, checked %3, luminance from the centre: ")
                                     .arg(button->text(), radio ? QStringLiteral("radio") : QStringLiteral("box"))
                                     .arg(checked);
            QString figures;
            for (double l : row) figures += QString::number(l, 'f', 2) + QLatin1Char(' ');
            std::printf("%s\n", qPrintable(name + figures));
            const double lightest = *std::max_element(row.begin(), row.end());
            const double darkest = *std::min_element(row.begin(), row.end());
            // A light face in every state.
            QVERIFY2(lightest > 0.6, qPrintable(name + figures));
            if (!checked) {
                // Nothing inside but the face.
                QVERIFY2(darkest > 0.45, qPrintable(name + figures));
            } else if (radio) {
                // A dark dot in the middle of the light face: not a ring.
                QVERIFY2(row.front() < 0.15, qPrintable(name + figures));
            } else {
                // A dark mark on the light face.
                QVERIFY2(darkest < 0.15, qPrintable(name + figures));
            }
            ++seen[radio][checked];
        }
    }
    QVERIFY(m_window->grab().save(QStringLiteral(BW_SCREENSHOT_DIR "/gui-dark-theme-marks.png")));
    for (const auto& kind : seen)
        for (int count : kind) QVERIFY(count > 0);
}

QTEST_MAIN(DarkThemeTest)
#include "DarkThemeTest.moc"
