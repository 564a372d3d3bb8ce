#include "gui/app/handover.h"

#include "gui/app/app_windows.h"
#include "gui/app/messages.h"
#include "platform/messages.h"

// The RLE and LZW windows are built in their own folders; each hand-over is compiled in once
// the window's header is there (the header names are part of the plug-in contract described
// in app_windows.h).
#if __has_include("gui/rle/rle.h") && __has_include("gui/rle/rle1.h") && \
                                                    __has_include("gui/rle/rle3.h")
#define KAV_HAVE_RLE_WINDOWS 1
#include <QAbstractButton>

#include "gui/rle/rle.h"
#include "gui/rle/rle1.h"
#include "gui/rle/rle3.h"
#endif
#if __has_include("gui/lzw/ulzw.h")
#define KAV_HAVE_LZW_WINDOW 1
#include <QLineEdit>

#include "gui/lzw/ulzw.h"
#endif

namespace kav::gui {

void OpenRkavInRle(const std::string& path) {
#ifdef KAV_HAVE_RLE_WINDOWS
    TForm1* form1 = Windows().Form1;
    TForm4* form4 = Windows().Form4;
    if (!form1 || !form4) return;
    MaximiseAndRaise(form1);
    form4->ODialog.FileName = path;
    ShowAndRaise(form4);
    form1->repaint();
    form4->repaint();
    form4->LoadInformations(true);
#else
    (void)path;
#endif
}

void CompressToRkav(const std::string& bitmap, const std::string& target) {
#ifdef KAV_HAVE_RLE_WINDOWS
    TForm1* form1 = Windows().Form1;
    TForm2* form2 = Windows().Form2;
    if (!form1 || !form2) return;
    MaximiseAndRaise(form1);
    form1->OPDialog.FileName = bitmap;
    form1->OPDialog.Tag = 777;  // the automatic-load tag: load without the dialog
    form2->SDialog.FileName = target;
    form1->BtnLoad->click();
#else
    (void)bitmap;
    (void)target;
#endif
}

void OpenWkavInLzw(const std::string& path) {
#ifdef KAV_HAVE_LZW_WINDOW
    TfmLZW* lzw = Windows().fmLZW;
    if (!lzw) return;
    MaximiseAndRaise(lzw);
    lzw->Edit1->setText(QString::fromStdString(path));
#else
    (void)path;
#endif
}

void CompressToWkav(const std::string& source, const std::string& target) {
#ifdef KAV_HAVE_LZW_WINDOW
    TfmLZW* lzw = Windows().fmLZW;
    if (!lzw) return;
    MaximiseAndRaise(lzw);
    lzw->Edit1->setText(QString::fromStdString(source));
    lzw->Edit3->setText(QString::fromStdString(target));
    lzw->repaint();
    platform::ShowMessage(platform::MessageKind::Plain, msg::kLzwReady);
#else
    (void)source;
    (void)target;
#endif
}

}  // namespace kav::gui
