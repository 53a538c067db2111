-- A small schema for the database layer's own tests: tables with automatic IDs, booleans, dates and reals,
-- a cascading delete trigger, updatable and plain stored queries with named parameters, and seed rows.
CREATE TABLE Topics (
  TopicID   INTEGER PRIMARY KEY AUTOINCREMENT,
  TopicName TEXT,
  Remark    TEXT DEFAULT '');

CREATE TABLE Questions (
  QuestionID   INTEGER PRIMARY KEY AUTOINCREMENT,
  QuestionText TEXT,
  Open         INTEGER DEFAULT 0,
  Score        REAL,
  Created      TEXT DEFAULT (date('now','localtime')));

CREATE TABLE Items (
  QuestionID INTEGER,
  ItemID     INTEGER,
  ItemText   TEXT,
  Correct    INTEGER DEFAULT 0);
CREATE INDEX ix_Items_Q ON Items(QuestionID, ItemID);

CREATE TABLE Profiles (ProfileName TEXT PRIMARY KEY COLLATE NOCASE, QStyle INTEGER);

CREATE TRIGGER Questions_AD AFTER DELETE ON Questions BEGIN
  DELETE FROM Items WHERE QuestionID = OLD.QuestionID;
END;

CREATE TABLE Version (Program TEXT, Version TEXT);
INSERT INTO Version VALUES ('Zolvano', '2.3');

CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL, UpdTable TEXT);
INSERT INTO StoredQueries VALUES
  ('Get Topic by ID', 'SELECT rowid AS _rid, * FROM Topics WHERE TopicID = :ID', 'Topics'),
  ('Get Topics Sorted', 'SELECT TopicID, TopicName, Remark FROM Topics ORDER BY TopicName COLLATE NOCASE, TopicID', NULL),
  ('Get Items by QID', 'SELECT rowid AS _rid, * FROM Items WHERE QuestionID = :QID ORDER BY ItemID', 'Items'),
  ('Get Question by QID', '-- one question
SELECT rowid AS _rid, * FROM Questions WHERE QuestionID = :QID;', 'Questions'),
  ('Get Items by QID and Text', 'SELECT ItemID FROM Items WHERE QuestionID = :QID AND ItemText = :Text', NULL),
  ('Count Items by QID', 'SELECT COUNT(*) AS NoItems FROM Items WHERE QuestionID = :qid OR :qid = 0', NULL),
  ('Move Items by QID', 'UPDATE Items SET QuestionID = :ToQID WHERE QuestionID = :QID', NULL),
  ('Delete Topic by Name', 'DELETE FROM Topics WHERE TopicName = :Name COLLATE NOCASE', NULL);

INSERT INTO Topics (TopicName, Remark) VALUES ('Breuken', 'rekenen'), ('algebra', NULL), ('Meetkunde', '');
INSERT INTO Questions (QuestionText, Open, Score, Created) VALUES ('Hoeveel is 1/2 + 1/4?', 0, 2.5, '2024-03-01');
INSERT INTO Items VALUES (1, 1, '3/4', 1), (1, 2, '2/6', 0), (1, 3, '1/8', -1);
