#include "gui/app/handover.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "gui/app/app_windows.h"
#include "gui/app/messages.h"
#include "gui/lzw/ulzw.h"
#include "gui/rle/rle.h"
#include "gui/rle/rle1.h"
#include "gui/rle/rle3.h"
#include "platform/messages.h"

namespace kav::gui {

void OpenRkavInRle(const std::string& path) {
    TForm1* form1 = Windows().Form1;
    TForm4* form4 = Windows().Form4;
    if (!form1 || !form4) return;
    MaximiseAndRaise(form1);
    form4->ODialog.FileName = path;
    ShowAndRaise(form4);
    form1->repaint();
    form4->repaint();
    form4->LoadInformations(true);
}

void CompressToRkav(const std::string& bitmap, const std::string& target) {
    TForm1* form1 = Windows().Form1;
    TForm2* form2 = Windows().Form2;
    if (!form1 || !form2) return;
    MaximiseAndRaise(form1);
    form1->OPDialog.FileName = bitmap;
    form1->OPDialog.Tag = 777;  // the automatic-load tag: load without the dialog
    form2->SDialog.FileName = target;
    form1->BtnLoad->click();
}

void OpenWkavInLzw(const std::string& path) {
    TfmLZW* lzw = Windows().fmLZW;
    if (!lzw) return;
    MaximiseAndRaise(lzw);
    lzw->Edit1->setText(QString::fromStdString(path));
}

void CompressToWkav(const std::string& source, const std::string& target) {
    TfmLZW* lzw = Windows().fmLZW;
    if (!lzw) return;
    MaximiseAndRaise(lzw);
    lzw->Edit1->setText(QString::fromStdString(source));
    lzw->Edit3->setText(QString::fromStdString(target));
    lzw->repaint();
    platform::ShowMessage(platform::MessageKind::Plain, msg::kLzwReady);
}

}  // namespace kav::gui
