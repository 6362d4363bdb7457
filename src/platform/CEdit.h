// A program object attached to an edit box of a dialog (the platform's
// subclassing): it knows its control and adds behaviour on top.
#pragma once

namespace platform {

class CWnd;

class CEdit {
public:
    virtual ~CEdit() = default;
    CWnd* GetControl() const { return m_control; }
    bool IsAttached() const { return m_control != nullptr; }
    void Attach(CWnd* control) { m_control = control; }

private:
    CWnd* m_control = nullptr;
};

}  // namespace platform
