-- A question bank of the earlier schema, as an earlier version of the program wrote it: the ten tables,
-- no Version table, no picture tables and no Deleted flag. The tests and the benchmark fill copies of it.

CREATE TABLE Questions (
  QuestionID   INTEGER PRIMARY KEY AUTOINCREMENT,
  QuestionText TEXT DEFAULT '',
  Remark       TEXT DEFAULT '',
  Open         INTEGER DEFAULT 0,
  FixedAnswers INTEGER DEFAULT 0,
  NoItems      INTEGER DEFAULT 0
);

CREATE TABLE Items (
  QuestionID INTEGER,
  ItemID     INTEGER,
  ItemText   TEXT DEFAULT '',
  Correct    INTEGER DEFAULT 0
);

CREATE TABLE QTopics (QuestionID INTEGER, TopicID INTEGER);
CREATE TABLE QGroups (QuestionID INTEGER, GroupID INTEGER, Level INTEGER);

CREATE TABLE Topics (
  TopicID   INTEGER PRIMARY KEY AUTOINCREMENT,
  TopicName TEXT DEFAULT '',
  Remark    TEXT DEFAULT ''
);

CREATE TABLE Groups (
  GroupID   INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupName TEXT DEFAULT '',
  Remark    TEXT DEFAULT ''
);

CREATE TABLE TestsDef (
  TestID   INTEGER PRIMARY KEY AUTOINCREMENT,
  TestName TEXT DEFAULT '',
  Title    TEXT DEFAULT '',
  Header   TEXT DEFAULT '',
  Footer   TEXT DEFAULT '',
  Remark   TEXT DEFAULT ''
);

CREATE TABLE TQuestions (
  TestID        INTEGER,
  QuestionID    INTEGER,
  Position      INTEGER,
  FixedPosition INTEGER DEFAULT 0
);

CREATE TABLE TestsEx (
  TestID  INTEGER,
  Version INTEGER,
  Date    TEXT,
  Info    TEXT DEFAULT ''
);

CREATE TABLE TestProfiles (
  ProfileName TEXT,
  QStyle      INTEGER DEFAULT 0,
  AStyle      INTEGER DEFAULT 0,
  QHead       TEXT DEFAULT '',
  QTail       TEXT DEFAULT '',
  AHead       TEXT DEFAULT '',
  ATail       TEXT DEFAULT ''
);
