#pragma once
// What a window's long work needs from the frame that holds it: the frame to disable, the
// progress window to show, and the multi-document area whose active child comes back when the
// work ends. The frame provides it; a window finds it among its parents, so no window needs to
// know the frame.
class QMdiArea;
class QObject;
class QWidget;

namespace kav::gui {

class ProgressWindow;

class BusyHost {
  public:
    virtual ~BusyHost() = default;
    virtual QWidget* BusyFrame() = 0;
    virtual ProgressWindow* BusyProgress() = 0;  // null when there is none
    virtual QMdiArea* BusyChildArea() = 0;
};

// The host among context's parents (context included), or null for an object outside a frame.
BusyHost* FindBusyHost(const QObject* context);

}  // namespace kav::gui
