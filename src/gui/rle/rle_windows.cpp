/*
 * Builds the five RLE windows and hands each the same filled record, so any window can reach the
 * others.
 */
#include "gui/rle/rle_windows.h"

#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"

namespace kav::gui {

RleWindows CreateRleWindows(QWidget* frame) {
    RleWindows w;
    w.decodedPreview = new RleDecodedPreview(frame);
    w.results = new RleResultsWindow(frame);
    w.sourcePreview = new RleSourcePreview(frame);
    w.decompression = new RleDecompressionWindow(frame);
    w.compression = new RleCompressionWindow();
    // join runs only once all five exist, so every copy of the record holds all five pointers.
    w.decodedPreview->join(w);
    w.results->join(w);
    w.sourcePreview->join(w);
    w.decompression->join(w);
    w.compression->join(w);
    return w;
}

}  // namespace kav::gui
