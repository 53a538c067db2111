#pragma once
// Records of exams: test designs, test versions and test profiles.
#include <QDate>
#include <QList>
#include <QString>

namespace zv {

// One question of a design.
struct TestDefQuestion {
    qint32 QuestionID = 0;
    bool FixedPosition = false; // the question keeps its place in every version
};

// One test design. Questions[k] is the question at Position k + 1.
struct TestDef {
    qint32 TestID = 0;
    QString TestName;
    QString Title;
    QString Header; // foreword
    QString Footer; // afterword
    QString Remark;
    QList<TestDefQuestion> Questions;
};

// One question of a version. ItemOrder[j - 1] is the ItemID shown in place j (closed questions only);
// the question's Items element for place j is therefore Items[ItemOrder[j - 1] - 1].
struct TestVersionQuestion {
    qint32 QuestionID = 0;
    bool Open = false;
    bool FixedPosition = false;
    bool FixedAnswers = false;
    QList<qint16> ItemOrder;
};

// One stored arrangement of a design. Questions[0] is question 1 of the test.
struct TestVersion {
    qint32 TestID = 0;
    qint16 Version = 0;
    QDate Date;
    QList<TestVersionQuestion> Questions;
};

// How question numbers and answer labels look in the output.
struct TestProfile {
    QString ProfileName;
    qint16 QStyle = 0;
    QString QHead;
    QString QTail;
    qint16 AStyle = 0;
    QString AHead;
    QString ATail;

    bool operator==(const TestProfile&) const = default;
};

// The name the built-in default profile bears: no stored profile of the asked name was found.
inline const QString DefaultProfileName = QStringLiteral("xxStandaard");

// The built-in default profile: "Vraag 1", answers "a.  ".
TestProfile defaultProfile();

} // namespace zv
