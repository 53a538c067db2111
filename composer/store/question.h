#pragma once
// The in-memory form of one question of the bank.
#include <QList>
#include <QString>

namespace zv {

// One answer item. An open question holds exactly one, its model answer, marked correct.
struct QuestionItem {
    QString ItemText;
    bool Correct = false;

    bool operator==(const QuestionItem&) const = default;
};

// One group of a question with its level: 1 easy ("E"), 2 medium ("G"), 3 hard ("M").
struct QuestionGroup {
    qint32 GroupID = 0;
    quint8 Level = 0;

    bool operator==(const QuestionGroup&) const = default;
};

// One question. Items[i] is stored as ItemID i + 1. Pictures counts only when HasPictures is set.
struct Question {
    qint32 QuestionID = 0; // 0 in a question that is not stored yet
    QString QuestionText;
    QString Remark;
    bool Open = false;
    bool FixedAnswers = false;
    QList<QuestionItem> Items;
    QList<qint32> Topics;
    QList<qint32> Pictures;
    bool HasPictures = false;
    QList<QuestionGroup> Groups;

    bool operator==(const Question&) const = default;
};

} // namespace zv
