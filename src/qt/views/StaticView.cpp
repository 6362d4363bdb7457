#include "qt/views/StaticView.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "platform/CDialogEx.h"
#include "platform/CWnd.h"
#include "qt/desktop/Artwork.h"
#include "qt/desktop/Translation.h"

namespace qtfront {

using namespace platform;

namespace {

// The smallest font size a text is shrunk to.
constexpr qreal kSmallestPoints = 6.0;

// A static control shows "&&" as "&" and takes a single "&" as the mark of
// its mnemonic; QLabel shows the text as it is.
QString StaticText(const std::u16string& text) {
    const std::u16string caption = UiText(text).toStdU16String();
    QString shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') shown += QLatin1Char('&');
            ++i;
            if (i < caption.size() && caption[i] != u'&') shown += QChar(caption[i]);
            continue;
        }
        shown += QChar(caption[i]);
    }
    return shown;
}

}  // namespace

StaticView::StaticView(CWnd& control, const Context& context)
    : ControlView(control, context, new QLabel(context.window)), m_label(static_cast<QLabel*>(Widget())) {
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    const ControlTemplate& t = control.Template();
    if (control.Kind() == ControlKind::Picture) {
        const QImage image = BitmapResource(t.resource);
        if (image.isNull()) qCritical("bitwright: no picture %d", t.resource);
        else m_label->setPixmap(QPixmap::fromImage(image));
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (control.Kind() == ControlKind::Icon) {
        const QIcon icon = IconResource(t.resource);
        if (icon.isNull()) qCritical("bitwright: no icon %d", t.resource);
        else m_label->setPixmap(icon.pixmap(32, 32));
    } else {
        m_label->setText(StaticText(control.GetWindowText()));
        const Qt::Alignment across = control.HasStyle(kCentred) ? Qt::AlignHCenter : Qt::AlignLeft;
        m_label->setAlignment(across | (control.HasStyle(kVCentred) ? Qt::AlignVCenter : Qt::AlignTop));
        // A centred-image static is one line; the others wrap at words.
        m_label->setWordWrap(!control.HasStyle(kVCentred));
    }
}

void StaticView::Fit(const std::vector<std::unique_ptr<ControlView>>& others, int) {
    if (Control().Kind() != ControlKind::Static) return;
    if (Control().HasStyle(kVCentred)) return LineUpWithBoxBelow(others);
    QFont font = m_label->font();
    const QRect box = m_label->geometry();
    while (m_label->heightForWidth(box.width()) > box.height() && font.pointSizeF() - 0.25 >= kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        m_label->setFont(font);
    }
}

void StaticView::LineUpWithBoxBelow(const std::vector<std::unique_ptr<ControlView>>& others) {
    // A label is drawn over the box it names, within a dialog unit of it;
    // that unit would put some labels a few pixels from their neighbours.
    const QRect mine = TemplateRect(Control());
    const int unit = static_cast<int>(std::ceil(Dialog().BaseUnitX() / 4));
    for (const auto& other : others) {
        if (!other->Control().IsEdit()) continue;
        const QRect box = TemplateRect(other->Control());
        const bool below = box.top() > mine.top() && box.top() - mine.bottom() <= mine.height() / 2;
        if (below && qAbs(box.left() - mine.left()) <= unit && qAbs(box.width() - mine.width()) <= unit) {
            m_label->setGeometry(box.left(), mine.top(), box.width(), mine.height());
            return;
        }
    }
}

void StaticView::Place(const QRect& rect) {
    if (Control().Kind() == ControlKind::Picture) FitPicture(rect.size());
    if (Control().Kind() == ControlKind::Icon) m_label->setGeometry(rect.left(), rect.top(), 32, 32);
    else m_label->setGeometry(rect);
}

void StaticView::FitPicture(const QSize& room) {
    // A picture fills its control, which grows and shrinks with the dialog's
    // font (a screen too small for the dialog makes it smaller): drawn again
    // at the control's size, for the screen's pixels, as sharp as ever.
    const QSizeF size = m_label->pixmap().deviceIndependentSize();
    if (size.isEmpty() || room.isEmpty() || size.toSize() == room) return;
    const QImage image = BitmapResourceFitted(Control().Template().resource, room, m_label->devicePixelRatioF());
    if (!image.isNull()) m_label->setPixmap(QPixmap::fromImage(image));
}

std::u16string StaticView::ReadText() const { return m_label->text().toStdU16String(); }

void StaticView::MirrorContent() {
    if (Control().Kind() != ControlKind::Static) return;
    const QString text = StaticText(Control().GetWindowText());
    if (m_label->text() != text) m_label->setText(text);
}

}  // namespace qtfront
