#pragma once
// One data row per language of the interface, for the tests that must hold in both (no text
// is cut in either). The test function then shows its windows in it with ScopedLanguage.
#include <QTest>

#include "gui/common/translation.h"

Q_DECLARE_METATYPE(kav::Language)

namespace kav::test {

inline void AddLanguageRows() {
    QTest::addColumn<Language>("language");
    QTest::newRow("français") << Language::French;
    QTest::newRow("English") << Language::English;
}

}  // namespace kav::test
