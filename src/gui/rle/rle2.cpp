/*
 * Draws the source picture held by the window registered as Form1 into a PreviewWindow, and a
 * click redraws it; without that window it paints with no size and no grid.
 */
#include "gui/rle/rle2.h"

#include "gui/app/app_windows.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle.h"

namespace kav::gui {

TForm3::TForm3(QWidget* parent) : PreviewWindow(rlemsg::kForm3Caption, parent) {}

void TForm3::Redessiner() {
    const TForm1* form1 = Windows().Form1;
    if (!form1) return Paint(0, 0, nullptr);
    const RleSource& source = form1->Source;
    Paint(source.Width, source.Height, &source.Grid);
}

void TForm3::FormClick() {
    Redessiner();
}

}  // namespace kav::gui
