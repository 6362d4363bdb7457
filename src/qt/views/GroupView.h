// A group box: a frame with its caption, under the controls it surrounds and
// transparent to the mouse.
#pragma once

#include "qt/views/ControlView.h"

namespace qtfront {

class GroupFrame;

class GroupView : public ControlView {
public:
    GroupView(platform::CWnd& control, const Context& context);

    std::u16string ReadText() const override;

protected:
    void MirrorContent() override;

private:
    GroupFrame* m_frame;
};

}  // namespace qtfront
