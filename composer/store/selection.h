#pragma once
// One named list of questions, built during a run and never stored.
#include <QList>
#include <QString>

namespace zv {

struct Selection {
    QString Name;
    QString Description; // how the selection came about, with "<sel n>", "<ond n>", "<grp n>", "<afb n>" tags
    int Count = 0;       // number of questions; QuestionIDs holds exactly Count entries
    QList<qint32> QuestionIDs;
};

} // namespace zv
