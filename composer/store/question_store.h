#pragma once
// Storing, loading and deleting questions of the open bank.
//
// Saves and deletes return 0 or the error number of the failing database operation; readers keep what they
// could read and never fail.
#include "composer/store/question.h"

#include <QHash>

namespace plat::dao {
class Database;
}

namespace zv {

// Stores the question with its items, subjects, groups and (when HasPictures) pictures in one transaction.
// isNew: adds a question and writes its new QuestionID into the record, then appends it to selection 0.
// Otherwise replaces the stored question of the record's QuestionID (items renumbered from 1, links
// replaced as a whole). Every step counts, the removal of the old picture links included: a failure of any
// step, or a transaction the engine ended by itself (full disk, I/O error), leaves the bank, selection 0 and
// the record's QuestionID as they were.
int SaveQuestion(Question& question, bool isNew);

// Loads the stored question into the record. For an ID that is not in the bank: QuestionID 0, empty texts,
// flags false, one empty item, one subject 0, one group 0 with level 0; Pictures and HasPictures as passed.
// A question without pictures gets HasPictures false and keeps the Pictures the caller passed.
void GetQuestion(qint32 questionID, Question& question);

// Loads many questions with a few reads in all (for pages and lists): every ID that is in the bank maps to its
// question as GetQuestion loads it; IDs not in the bank are left out.
QHash<qint32, Question> getQuestions(const QList<qint32>& questionIDs);
// The same on another connection to a bank (the criteria search reads on a read-only connection of its own). A
// read that fails leaves its rows out and puts its error number into *error (0 when every read succeeded), so
// that a caller can tell a failure from a question that is not in the bank.
QHash<qint32, Question> getQuestions(plat::dao::Database& db, const QList<qint32>& questionIDs, int* error = nullptr);

// The question's text; "" when no question has that ID.
QString GetQuestionText(qint32 questionID);
// The texts of many questions in a few reads; IDs not in the bank are left out.
QHash<qint32, QString> getQuestionTexts(const QList<qint32>& questionIDs);

// Deletes the question (with its items and links) and removes its ID from every selection, dropping the
// selections that become empty (later selections move down). An ID that no question has is a failure (3021)
// and changes nothing.
int DeleteQuestion(qint32 questionID);

// True when no test design contains the question. On a failure of the database: false, with the error in
// *error when given.
bool IsQuestionUnused(qint32 questionID, int* error = nullptr);

} // namespace zv
