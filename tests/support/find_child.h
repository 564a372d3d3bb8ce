#pragma once
// How a GUI test reaches a window's controls: the windows keep their widgets private, and every
// control carries its design name as its objectName, so a test finds it by that name.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace kav::test {

// The one child of `parent` of type W named `name`. A missing or doubled name is a fault of the
// test or of the window, never an outcome to test: the run stops there and says which.
template <class W>
W* Child(const QObject* parent, const char* name) {
    const auto found = parent->findChildren<W*>(QString::fromUtf8(name));
    if (found.size() != 1) {
        std::fprintf(stderr, "test: %lld children named \"%s\" of the wanted type under \"%s\"\n",
                     static_cast<long long>(found.size()), name,
                     parent->objectName().toUtf8().constData());
        std::abort();
    }
    return found.front();
}

}  // namespace kav::test
