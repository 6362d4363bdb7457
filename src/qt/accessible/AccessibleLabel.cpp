/*
 * Presents a static control's QLabel to assistive technologies. The role is decided each time it
 * is asked: a list of ChartLine items when the picture resource has text lines, a graphic when the
 * label shows a pixmap, otherwise static text. Lines() caches the picture text once the
 * ControlView exists. The line interfaces are registered on demand into m_lineIds and deleted with
 * the label's interface. A ChartLine has no object of its own and takes its rectangle from the
 * parent's LineRect.
 */
#include "qt/accessible/AccessibleLabel.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/CWnd.h"
#include "qt/accessible/AccessibleGroup.h"
#include "qt/desktop/ResourceArt.h"
#include "qt/views/ControlView.h"

namespace qtfront {

namespace {

// One line of the picture: a list item with no object of its own.
class ChartLine : public QAccessibleInterface {
public:
    // Holds the label through a QPointer, so the item turns invalid once the label widget is
    // destroyed.
    ChartLine(QWidget* picture, int index, QString text)
        : m_picture(picture), m_index(index), m_text(std::move(text)) {}

    bool isValid() const override { return !m_picture.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_picture ? m_picture->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is the label's interface, looked up from Qt each time.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_picture.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // The rectangle is empty when the parent is not an AccessibleLabel.
        const auto* chart = dynamic_cast<const AccessibleLabel*>(parent());
        return chart ? chart->LineRect(m_index) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        // An item is invisible when the label is gone or hidden.
        s.invisible = !m_picture || !m_picture->isVisible();
        return s;
    }

private:
    QPointer<QWidget> m_picture;
    int m_index;
    QString m_text;
};

}  // namespace

AccessibleLabel::AccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

AccessibleLabel::~AccessibleLabel() {
    // A slot of 0 was never registered. Each registered item stays in Qt's registry until it is
    // deleted here.
    for (QAccessible::Id id : m_lineIds)
        if (id) QAccessible::deleteAccessibleInterface(id);
}

const PictureText& AccessibleLabel::Lines() const {
    // Once resolved, the text is cached. Before the view exists, a shared empty text is returned
    // and nothing is cached, so a later call tries again.
    if (m_text) return *m_text;
    const ControlView* view = ControlView::Of(widget());
    if (!view) {
        static const PictureText kNone;
        return kNone;  // not known yet
    }
    const platform::CWnd& control = view->Control();
    // Only Picture controls read text from their bitmap resource. Any other kind caches an empty
    // text.
    m_text = control.Kind() == platform::ControlKind::Picture ? BitmapResourceText(control.Template().resource)
                                                              : PictureText();
    // One zero id slot per line. childCount() calls Lines(), so child() always finds the vector
    // sized.
    m_lineIds.assign(static_cast<std::size_t>(m_text->lines.size()), 0);
    return *m_text;
}

QAccessible::Role AccessibleLabel::role() const {
    // Can change from Graphic or StaticText to List once the view is attached.
    if (!Lines().lines.isEmpty()) return QAccessible::List;
    return static_cast<const QLabel*>(widget())->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
}

QString AccessibleLabel::text(QAccessible::Text t) const {
    // The picture's title wins. Next comes the label's own text when no accessible name is set.
    // Otherwise Qt's answer is used.
    if (t == QAccessible::Name && !Lines().title.isEmpty()) return Lines().title;
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
}

int AccessibleLabel::childCount() const { return static_cast<int>(Lines().lines.size()); }

QAccessibleInterface* AccessibleLabel::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // A reference into m_lineIds, so the registration is stored and each line is created at most
    // once.
    QAccessible::Id& id = m_lineIds[static_cast<std::size_t>(index)];
    if (!id) id = QAccessible::registerAccessibleInterface(new ChartLine(widget(), index, Lines().lines.at(index)));
    return QAccessible::accessibleInterface(id);
}

// Lines that were never asked for are skipped, so they give -1.
int AccessibleLabel::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < m_lineIds.size(); ++i)
        if (m_lineIds[i] && QAccessible::accessibleInterface(m_lineIds[i]) == child) return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* AccessibleLabel::childAt(int x, int y) const {
    // The first line whose screen rectangle holds the point is returned; the points are global
    // because LineRect is.
    for (int i = 0; i < childCount(); ++i)
        if (LineRect(i).contains(x, y)) return child(i);
    return nullptr;
}

// lineRects are in the picture's own coordinates of Lines().size. They are rescaled to where
// FittedPicture places the pixmap. For example, with size width 200, shown width 400 and device
// pixel ratio 2, scale = 400 / 200 / 2 = 1, and a line at (0,10,200×12) moves by
// shown.topLeft()/2.
QRect AccessibleLabel::LineRect(int index) const {
    if (index < 0 || index >= Lines().lineRects.size()) return {};
    QRectF r = Lines().lineRects.at(index);
    // The picture is drawn to fill the label, smaller or larger than its
    // own size: the line is where it shows there.
    const QPixmap pixmap = static_cast<const QLabel*>(widget())->pixmap();
    if (!Lines().size.isEmpty() && !pixmap.isNull()) {
        const QRectF shown = FittedPicture(Lines().size, pixmap.size());
        const qreal scale = shown.width() / Lines().size.width() / pixmap.devicePixelRatio();
        r = QRectF(shown.topLeft() / pixmap.devicePixelRatio() + r.topLeft() * scale, r.size() * scale);
    }
    // The line is clipped to the label before mapping to global coordinates, so a line wholly
    // outside the label gets an empty size.
    const QRect shownRect = r.toAlignedRect().intersected(widget()->rect());
    return QRect(widget()->mapToGlobal(shownRect.topLeft()), shownRect.size());
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleLabel::relations(QAccessible::Relation match) const {
    return QAccessibleWidget::relations(match) + GroupRelations(widget(), match);
}

}  // namespace qtfront
