-- The empty question bank: the file every new bank starts as (built into zv.dll).
-- Thirteen tables, the twenty-six stored queries and the Version row.

CREATE TABLE Questions (
  QuestionID   INTEGER PRIMARY KEY AUTOINCREMENT,
  QuestionText TEXT DEFAULT '',
  Remark       TEXT DEFAULT '',
  Open         INTEGER DEFAULT 0,
  FixedAnswers INTEGER DEFAULT 0,
  NoItems      INTEGER DEFAULT 0,
  Deleted      INTEGER DEFAULT 0
);

CREATE TABLE Items (
  QuestionID INTEGER,
  ItemID     INTEGER,
  ItemText   TEXT DEFAULT '',
  Correct    INTEGER DEFAULT 0
);

CREATE TABLE QTopics (QuestionID INTEGER, TopicID INTEGER);
CREATE TABLE QGroups (QuestionID INTEGER, GroupID INTEGER, Level INTEGER);
CREATE TABLE QPictures (QuestionID INTEGER, PictureID INTEGER);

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

CREATE TABLE Pictures (
  PictureID   INTEGER PRIMARY KEY AUTOINCREMENT,
  PicturePath TEXT DEFAULT '',
  PictureName TEXT DEFAULT '',
  Remark      TEXT DEFAULT '',
  HorSize     REAL DEFAULT 0,
  VerSize     REAL DEFAULT 0,
  PrintSize   INTEGER DEFAULT 100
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
  Date    TEXT DEFAULT (date('now', 'localtime')),
  Info    TEXT DEFAULT ''
);

CREATE TABLE TestProfiles (
  ProfileName TEXT COLLATE NOCASE,
  QStyle      INTEGER DEFAULT 0,
  AStyle      INTEGER DEFAULT 0,
  QHead       TEXT DEFAULT '',
  QTail       TEXT DEFAULT '',
  AHead       TEXT DEFAULT '',
  ATail       TEXT DEFAULT ''
);

CREATE TABLE Version (Program TEXT(50), Version TEXT(50));
INSERT INTO Version (Program, Version) VALUES ('Zolvano', '2.3');

-- Look-ups by question, subject, group, picture and design.
CREATE INDEX ixItemsQuestion ON Items (QuestionID, ItemID);
CREATE INDEX ixQTopicsQuestion ON QTopics (QuestionID);
CREATE INDEX ixQTopicsTopic ON QTopics (TopicID);
CREATE INDEX ixQGroupsQuestion ON QGroups (QuestionID);
CREATE INDEX ixQGroupsGroup ON QGroups (GroupID);
CREATE INDEX ixQPicturesQuestion ON QPictures (QuestionID);
CREATE INDEX ixQPicturesPicture ON QPictures (PictureID);
CREATE INDEX ixTQuestionsTest ON TQuestions (TestID, Position);
CREATE INDEX ixTQuestionsQuestion ON TQuestions (QuestionID);
CREATE INDEX ixTestsExTest ON TestsEx (TestID, Version);
CREATE INDEX ixTestProfilesName ON TestProfiles (ProfileName);

-- A deleted question takes its items and links along; a deleted design its question rows.
CREATE TRIGGER QuestionsDeleted AFTER DELETE ON Questions BEGIN
  DELETE FROM Items WHERE QuestionID = OLD.QuestionID;
  DELETE FROM QTopics WHERE QuestionID = OLD.QuestionID;
  DELETE FROM QGroups WHERE QuestionID = OLD.QuestionID;
  DELETE FROM QPictures WHERE QuestionID = OLD.QuestionID;
END;

CREATE TRIGGER TestsDefDeleted AFTER DELETE ON TestsDef BEGIN
  DELETE FROM TQuestions WHERE TestID = OLD.TestID;
END;

-- The stored queries, called by name with named parameters. A query whose rows are changed or deleted
-- names its table in UpdTable and returns the row's rowid as _rid.
CREATE TABLE IF NOT EXISTS StoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, UpdTable TEXT);

INSERT INTO StoredQueries (Name, SQL, UpdTable) VALUES
('Get Question by QID',
 'SELECT rowid AS _rid, * FROM Questions WHERE QuestionID = :QID', 'Questions'),
('Get Items by QID',
 'SELECT rowid AS _rid, * FROM Items WHERE QuestionID = :QID ORDER BY ItemID, rowid', 'Items'),
('Get Topics by QID',
 'SELECT TopicID FROM QTopics WHERE QuestionID = :QID ORDER BY rowid', NULL),
('Get Groups by QID',
 'SELECT GroupID, Level FROM QGroups WHERE QuestionID = :QID ORDER BY rowid', NULL),
('Get Pictures by QID',
 'SELECT PictureID FROM QPictures WHERE QuestionID = :QID ORDER BY rowid', NULL),
('Get QTopics by QID',
 'SELECT rowid AS _rid, * FROM QTopics WHERE QuestionID = :QID ORDER BY rowid', 'QTopics'),
('Get QGroups by QID',
 'SELECT rowid AS _rid, * FROM QGroups WHERE QuestionID = :QID ORDER BY rowid', 'QGroups'),
('Get QPictures by QID',
 'SELECT rowid AS _rid, * FROM QPictures WHERE QuestionID = :QID ORDER BY rowid', 'QPictures'),
('Get NoTests by QID',
 'SELECT COUNT(*) AS NoTests FROM TestsDef WHERE TestID IN (SELECT TestID FROM TQuestions WHERE QuestionID = :QID)', NULL),
('Get Questions',
 'SELECT QuestionID FROM Questions ORDER BY QuestionID', NULL),
('Get Topic by ID',
 'SELECT rowid AS _rid, * FROM Topics WHERE TopicID = :ID', 'Topics'),
('Get Group by ID',
 'SELECT rowid AS _rid, * FROM Groups WHERE GroupID = :ID', 'Groups'),
('Get Topics Sorted',
 'SELECT TopicID, TopicName, Remark FROM Topics ORDER BY TopicName COLLATE NOCASE, TopicID', NULL),
('Get Groups Sorted',
 'SELECT GroupID, GroupName, Remark FROM Groups ORDER BY GroupName COLLATE NOCASE, GroupID', NULL),
('Get NoQuestions by TID',
 'SELECT COUNT(*) AS NoQuestions FROM Questions WHERE QuestionID IN (SELECT QuestionID FROM QTopics WHERE TopicID = :TID)', NULL),
('Get NoQuestions by GID',
 'SELECT COUNT(*) AS NoQuestions FROM Questions WHERE QuestionID IN (SELECT QuestionID FROM QGroups WHERE GroupID = :GID)', NULL),
('Get Pictures',
 'SELECT PictureID, PictureName FROM Pictures ORDER BY PictureName COLLATE NOCASE, PictureID', NULL),
('Get Picture By ID',
 'SELECT rowid AS _rid, * FROM Pictures WHERE PictureID = :ID', 'Pictures'),
('Get NoQuestions by PID',
 'SELECT COUNT(*) AS NoQuestions FROM Questions WHERE QuestionID IN (SELECT QuestionID FROM QPictures WHERE PictureID = :PID)', NULL),
('Get TestDef by TID',
 'SELECT rowid AS _rid, * FROM TestsDef WHERE TestID = :TID', 'TestsDef'),
('Get TestQuestions by TID',
 'SELECT rowid AS _rid, * FROM TQuestions WHERE TestID = :TID ORDER BY Position, rowid', 'TQuestions'),
('Get TestVersions by TID',
 'SELECT TestID, Version, Date FROM TestsEx WHERE TestID = :TID ORDER BY Version', NULL),
('Get MaxVersion by TID',
 'SELECT MAX(Version) AS MaxVersion FROM TestsEx WHERE TestID = :TID GROUP BY TestID', NULL),
('Get TestVersion by TID V',
 'SELECT rowid AS _rid, * FROM TestsEx WHERE TestID = :TID AND Version = :V', 'TestsEx'),
('Get TestProfile by Name',
 'SELECT rowid AS _rid, * FROM TestProfiles WHERE ProfileName = :Name COLLATE NOCASE', 'TestProfiles'),
('Get TestPictures by TID',
 'SELECT P.PicturePath FROM TQuestions TQ JOIN QPictures QP ON QP.QuestionID = TQ.QuestionID JOIN Pictures P ON P.PictureID = QP.PictureID WHERE TQ.TestID = :TID ORDER BY TQ.Position, QP.rowid', NULL);
