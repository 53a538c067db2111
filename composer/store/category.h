#pragma once
// One subject or one group of the catalogue.
#include <QString>

namespace zv {

struct Category {
    qint32 ID = 0; // TopicID or GroupID
    QString Name;
    QString Remark;

    bool operator==(const Category&) const = default;
};

} // namespace zv
