#pragma once
// A window's controls are found by their objectNames, so no two of its objects may share one.
#include <QMap>
#include <QObject>
#include <QStringList>

namespace kav::test {

// The objectNames borne by more than one object under root, each once, sorted. Qt's own parts
// (named "qt_...") are Qt's business, not the window's, and are left out.
inline QStringList RepeatedObjectNames(const QObject* root) {
    QMap<QString, int> counts;
    for (const QObject* object : root->findChildren<QObject*>()) {
        const QString name = object->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) ++counts[name];
    }
    QStringList repeated;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1) repeated << it.key();
    return repeated;
}

}  // namespace kav::test
