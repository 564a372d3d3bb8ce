#pragma once
// What a reader or a writer of the codecs returns: done, or why not. Nothing in the codecs shows
// a message; the workbench shows Text() in its error box, the command line prints Message().
#include <string>

namespace kav {

enum class StatusKind {
    Ok,           // done (Truncated() tells whether the file ended before the picture did)
    WrongType,    // not a file of this routine's format (its magic or signature is wrong)
    Unsupported,  // a variant this routine does not handle, or a picture a writer cannot store
    Damaged,      // contents that contradict themselves, the file's size or the routine's limits
    CannotOpen,   // the input could not be opened: Path() and Reason() say which and why
    CannotWrite,  // the output could not be created or written completely: Path() and Reason()
};

class [[nodiscard]] Status {
  public:
    // Done, the whole file read or written.
    Status() = default;
    // Done, but the file ended before the picture was complete: what it did not cover is black
    // (or decoded from zero bits), as the reader's description says.
    static Status EndedEarly();
    // A refusal with the routine's own message, word for word (empty when the routine reports
    // nothing of its own).
    static Status Failure(StatusKind kind, std::string text);
    // The file at path could not be opened, or created and written; error is the errno value.
    static Status CannotOpen(std::string path, int error, std::string text);
    static Status CannotWrite(std::string path, int error, std::string text = {});

    bool Ok() const { return kind_ == StatusKind::Ok; }
    explicit operator bool() const { return Ok(); }
    StatusKind Kind() const { return kind_; }
    bool Truncated() const { return truncated_; }

    // The routine's own message as the workbench shows it; may be empty.
    const std::string& Text() const { return text_; }
    // The file that could not be opened or written; empty for the other kinds.
    const std::string& Path() const { return path_; }
    // The errno value of that failure, 0 when the system gave none.
    int SystemError() const { return error_; }
    // The system's description of SystemError() (std::strerror), empty when there is none.
    std::string Reason() const;
    // "Impossible d'ouvrir le fichier « path » : reason" (or "d'écrire") for a file that could
    // not be opened or written; empty for the other kinds.
    std::string FileProblem() const;
    // What happened, in one line: FileProblem() when there is one, Text() otherwise.
    std::string Message() const;

  private:
    StatusKind kind_ = StatusKind::Ok;
    bool truncated_ = false;  // only on an Ok status
    int error_ = 0;
    std::string text_;
    std::string path_;
};

// The image readers' refusal of a file in their format that they cannot read (a header that
// contradicts the file, a picture that cannot be allocated): Damaged, "Il s'est produit une
// erreur".
Status GeneralError();

}  // namespace kav
