#pragma once
// Where a window shows a menu of its own beside the frame's: the frame provides it, so that a
// window hands over its menu without knowing the frame or giving its menu away.
class QMenu;

namespace kav::gui {

class MenuHost {
  public:
    virtual ~MenuHost() = default;
    // Shows menu in the frame's menu bar whichever child is active: its actions and keys work
    // from every child.
    virtual void AddMenu(QMenu* menu) = 0;
};

}  // namespace kav::gui
