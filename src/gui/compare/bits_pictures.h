#pragma once
// What the "Où vont les bits" view shows for one technique, made on a worker thread: the
// account of its file, the map of the bits over the picture, a picture of what is inside the
// technique and a chart of its own figures.
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "explain/explain.h"
#include "gui/compare/comparison_plan.h"
#include "image/image.h"

namespace kav::gui {

struct BitsPictures {
    std::shared_ptr<const explain::Account> account;  // null when there is none
    QImage map;           // the bits per pixel of each block over the picture
    QImage inside;        // the picture's size: zeros (JKAV), residuals (PKAV), runs (RKAV)
    QString insideTitle;  // empty when there is no such picture (WKAV)
    QImage chart;         // parts per component, residual histogram, run lengths, code stream
    std::string error;    // why there is no account (French); empty when stopped
};

// The account's options for job's technique; nullopt for the standard codecs, which are not
// this workbench's own.
std::optional<explain::Options> ExplainOptionsFor(const ComparisonJob& job);

// Accounts for job's technique on original and makes the pictures; nothing after a stop.
BitsPictures MakeBitsPictures(const sImage& original, const ComparisonJob& job,
                              std::stop_token stop);

}  // namespace kav::gui
