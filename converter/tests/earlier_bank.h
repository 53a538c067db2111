#pragma once
// Test banks of the earlier schema: copies of the generated empty bank filled with rows, and readers that
// turn a table of any bank into text rows ("5|Vraag|NULL") for row-by-row comparison.
#include "platform/dao/dao.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"

#include <QDir>
#include <QMap>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

namespace dbconv::test {

// A fresh copy of the empty earlier-schema bank in `folder` under `name`; "" when it cannot be made.
inline QString newEarlierBank(const QString& folder, const QString& name = QStringLiteral("bank.kwb"))
{
    QDir(folder).remove(name);
    return plat::test::freshCopy(QStringLiteral(EARLIER_BANK_TEMPLATE), folder, name);
}

// Runs program statements on a bank (schema changes, rows); the first failure's number, or 0.
inline int runOn(const QString& path, const QStringList& statements)
{
    plat::dao::Database db;
    if (int e = db.open(path))
        return e;
    for (const QString& sql : statements)
        if (int e = db.executeSql(sql))
            return e;
    return 0;
}

// One row into a table, the values bound.
inline int insertRow(plat::dao::Database& db, const QString& table, const QStringList& columns,
                     const QVariantList& values)
{
    QStringList marks;
    plat::dao::Params params;
    for (int i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral(":p%1").arg(i);
        params.insert(QStringLiteral("p%1").arg(i), values.value(i));
    }
    return db.executeSql(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')), params);
}

// The small bank the conversion tests convert: IDs with gaps, references to rows that are not there, NULLs,
// and version order texts naming questions. Its rows in the converted bank are listed with the tests.
inline int fillSampleBank(const QString& path)
{
    plat::dao::Database db;
    if (int e = db.open(path))
        return e;
    const QVariant null;
    struct Row {
        const char* table;
        QStringList columns;
        QVariantList values;
    };
    const QStringList groups{"GroupID", "GroupName", "Remark"};
    const QStringList topics{"TopicID", "TopicName", "Remark"};
    const QStringList questions{"QuestionID", "QuestionText", "Remark", "Open", "FixedAnswers", "NoItems"};
    const QStringList items{"QuestionID", "ItemID", "ItemText", "Correct"};
    const QStringList qgroups{"QuestionID", "GroupID", "Level"};
    const QStringList qtopics{"QuestionID", "TopicID"};
    const QStringList testsDef{"TestID", "TestName", "Title", "Header", "Footer", "Remark"};
    const QStringList testsEx{"TestID", "Version", "Date", "Info"};
    const QStringList tquestions{"TestID", "QuestionID", "Position", "FixedPosition"};
    const QStringList profiles{"ProfileName", "QStyle", "AStyle", "QHead", "QTail", "AHead", "ATail"};
    const QList<Row> rows = {
        {"Groups", groups, {1, "Klas 3", "havo"}},
        {"Groups", groups, {4, "Klas 4", null}},
        {"Topics", topics, {2, "Breuken", "rekenen"}},
        {"Topics", topics, {3, "Procenten", ""}},
        {"Questions", questions, {1, "Wat is een breuk?", "open", 1, 0, 1}},
        {"Questions", questions, {2, "Hoeveel is 1/2 + 1/4?", "", 0, 0, 2}},
        {"Questions", questions, {5, "Wat is 10% van 50?", null, 0, -1, 3}},
        {"Items", items, {1, 1, "Een deel van een geheel", 1}},
        {"Items", items, {2, 1, "2/6", 0}},
        {"Items", items, {2, 2, "3/4", 1}},
        {"Items", items, {5, 1, "5", 1}},
        {"Items", items, {5, 2, "10", 0}},
        {"Items", items, {5, 3, null, 0}},
        {"Items", items, {9, 1, "weesrij", 1}},
        {"QGroups", qgroups, {5, 4, 2}},
        {"QGroups", qgroups, {1, 1, 1}},
        {"QGroups", qgroups, {2, 7, 3}},
        {"QGroups", qgroups, {null, 1, 1}},
        {"QTopics", qtopics, {5, 3}},
        {"QTopics", qtopics, {2, 2}},
        {"QTopics", qtopics, {1, 9}},
        {"TestsDef", testsDef, {3, "Proef", "Proefwerk", "Succes", "Einde", ""}},
        {"TestsDef", testsDef, {7, "SO 4", "Overhoring", null, "", "b"}},
        {"TestsEx", testsEx, {7, 1, "2004-05-06", "[5,2,1,3] [1]"}},
        {"TestsEx", testsEx, {3, 2, "2003-01-02", "[2,2,1]"}},
        {"TestsEx", testsEx, {8, 1, null, "vrije tekst [5]"}},
        {"TQuestions", tquestions, {7, 5, 1, 0}},
        {"TQuestions", tquestions, {7, 1, 2, 1}},
        {"TQuestions", tquestions, {3, 2, 1, 0}},
        {"TQuestions", tquestions, {3, 9, 2, 0}},
        {"TestProfiles", profiles, {"Standaard", 2, 0, "Vraag ", "", "", ".  "}},
        {"TestProfiles", profiles, {"Letters", 1, 1, null, ")", "(", ")"}},
    };
    plat::dao::Transaction tx(db);
    for (const Row& row : rows)
        if (int e = insertRow(db, QString::fromLatin1(row.table), row.columns, row.values))
            return e;
    return tx.commit();
}

// The rows of a table in stored order, each as its values joined by "|", NULL written as "NULL".
inline QStringList rowsOf(const QString& path, const QString& table)
{
    plat::dao::Database db;
    if (db.open(path, plat::dao::OpenMode::ReadOnly) != 0)
        return {QStringLiteral("<cannot open>")};
    plat::dao::Recordset rs;
    if (db.openTable(rs, table) != 0)
        return {QStringLiteral("<no table %1>").arg(table)};
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

using plat::test::folderState;

} // namespace dbconv::test
