/*
 * A click on this preview asks the window registered as Form4, if there is one, to redraw its
 * decoded picture.
 */
#include "gui/rle/rle4.h"

#include "gui/app/app_windows.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle3.h"

namespace kav::gui {

TForm5::TForm5(QWidget* parent) : PreviewWindow(rlemsg::kForm5Caption, parent) {}

void TForm5::FormClick() {
    if (TForm4* form4 = Windows().Form4) form4->Redessiner2();
}

}  // namespace kav::gui
