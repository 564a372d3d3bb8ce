/*
 * Builds Status values through their named constructors and turns them into text. Open and write
 * failures keep the path and the errno value, and their message is built from these instead of
 * from the routine's text.
 */
#include "image/status.h"

#include <cstring>

#include "image/messages.h"

namespace kav {

Status Status::EndedEarly() {
    Status status;
    // The kind stays Ok, so Ok() is true while Truncated() reports the early end.
    status.truncated_ = true;
    return status;
}

Status Status::Failure(StatusKind kind, std::string text) {
    Status status;
    status.kind_ = kind;
    status.text_ = std::move(text);
    return status;
}

Status Status::CannotOpen(std::string path, int error, std::string text) {
    // The routine's text is kept as well, so Text() and Message() may differ for these kinds.
    Status status = Failure(StatusKind::CannotOpen, std::move(text));
    status.path_ = std::move(path);
    status.error_ = error;
    return status;
}

Status Status::CannotWrite(std::string path, int error, std::string text) {
    Status status = Failure(StatusKind::CannotWrite, std::move(text));
    status.path_ = std::move(path);
    status.error_ = error;
    return status;
}

std::string Status::Reason() const {
    // An error of 0 gives an empty reason instead of the text of strerror(0).
    return error_ != 0 ? std::string(std::strerror(error_)) : std::string();
}

std::string Status::FileProblem() const {
    // Only the two file kinds have a heading; every other kind gives an empty file problem.
    const char* head = kind_ == StatusKind::CannotOpen    ? msg::kCannotOpenFile
                       : kind_ == StatusKind::CannotWrite ? msg::kCannotWriteFile
                                                          : nullptr;
    if (!head) return {};
    std::string text = std::string(head) + " « " + path_ + " »";
    // Without an errno value, the line stops after the quoted path.
    if (error_ != 0) text += " : " + Reason();
    return text;
}

std::string Status::Message() const {
    std::string problem = FileProblem();
    // For CannotOpen and CannotWrite this returns the file problem, so text given to those
    // constructors shows only through Text().
    return problem.empty() ? text_ : problem;
}

Status GeneralError() {
    return Status::Failure(StatusKind::Damaged, msg::kGeneralError);
}

}  // namespace kav
