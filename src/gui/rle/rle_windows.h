#pragma once
// The five windows of run-length coding, which work together: the compression window, its
// results dialog and source preview, the decompression window and its decoded preview. They
// are made together, and each knows the others through this record.
class QWidget;

namespace kav::gui {

class RleCompressionWindow;
class RleResultsWindow;
class RleSourcePreview;
class RleDecompressionWindow;
class RleDecodedPreview;

struct RleWindows {
    RleDecodedPreview* decodedPreview = nullptr;      // tool window, hidden
    RleResultsWindow* results = nullptr;              // modal dialog, hidden
    RleSourcePreview* sourcePreview = nullptr;        // tool window, hidden
    RleDecompressionWindow* decompression = nullptr;  // top-level window, hidden
    RleCompressionWindow* compression = nullptr;      // the child window of the frame
};

// Makes the five windows, the top-level ones owned by frame, and lets each know the others.
// The compression window has no parent yet: it goes into the frame as a child window.
RleWindows CreateRleWindows(QWidget* frame);

}  // namespace kav::gui
