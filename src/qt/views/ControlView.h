// What shows one control of a dialog: a widget of the control's kind, what
// the model holds mirrored into it, and what the person did in it read back
// in the control's own terms. One subclass per kind of control.
#pragma once

#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/views/EditMapping.h"

class QObject;
class QStyle;
class QWidget;

namespace platform {
class CDialogEx;
class CWnd;
}  // namespace platform

namespace qtfront {

class ControlView {
public:
    // What a view needs from the window it shows in.
    struct Context {
        platform::CDialogEx& dialog;
        QWidget* window;
        QStyle* compactStyle;  // for check boxes, radio buttons and small scroll bars
        // An edit the widget made, or asks for, that the model has not seen
        // (an input method's text, a drop): the control's range start..end
        // becomes `inserted`.
        std::function<void(ControlView& view, const TextEdit& edit)> edited;
        // How much the dialog is shrunk to fit a small screen (1: not at all).
        qreal scale = 1;
    };

    // The view of the control's kind, its widget a child of the window.
    static std::unique_ptr<ControlView> Create(platform::CWnd& control, const Context& context);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    platform::CWnd& Control() const { return m_control; }
    QWidget* Widget() const { return m_widget; }
    // The view whose widget this is; null for any other object.
    static ControlView* Of(const QObject* widget);

    // Where a control of this dialog sits by its template, in pixels.
    QRect TemplateRect(const platform::CWnd& control) const;
    // Puts the widget at its place in the window, in pixels.
    virtual void Place(const QRect& rect);
    // Widens the widget into free room when its content needs it; `others`
    // are every view of the window, `right` the window's right edge.
    virtual void Fit(const std::vector<std::unique_ptr<ControlView>>& others, int right);
    // Shows what the model holds now: visibility, then the kind's content.
    // The widget's signals are blocked meanwhile.
    void Mirror();
    // The selection the widget shows, in the control's positions; nothing
    // for a control without one.
    virtual std::optional<Selection> ReadSelection() const;
    // The text the widget shows; an edit box's with the control's line breaks.
    virtual std::u16string ReadText() const = 0;
    // The left button was let go over the widget (`inside` it or not),
    // after the widget itself handled the release: tells the model. A
    // control with a selection takes the one the widget shows; clicks on
    // any other pass through to the dialog.
    virtual void LeftReleased(bool inside);

protected:
    ControlView(platform::CWnd& control, const Context& context, QWidget* widget);
    virtual void MirrorContent() = 0;
    // The model's selection as anchor and caret.
    Selection ModelSelection() const;

    platform::CDialogEx& Dialog() const { return m_context.dialog; }
    const Context& Host() const { return m_context; }

private:
    platform::CWnd& m_control;
    Context m_context;
    QWidget* m_widget;
};

}  // namespace qtfront
