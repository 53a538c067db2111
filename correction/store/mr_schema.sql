-- The empty MR database: the file every new MR database starts as (built into mr.dll).
-- Nine tables, the sixteen stored queries, the triggers that make deletes cascade, and the Version row.
--
-- Names (of groups, pupils and tests) compare and sort without regard to case through the NOCASE collation of
-- their columns; the stores check exact (case-sensitive) uniqueness themselves. Booleans are 1/0, dates ISO
-- text (YYYY-MM-DD). Automatic IDs are never reused.

CREATE TABLE Groepen (
  ID   INTEGER PRIMARY KEY AUTOINCREMENT,
  Naam TEXT(50) COLLATE NOCASE DEFAULT ''
);

CREATE TABLE Leerlingen (
  ID      INTEGER PRIMARY KEY AUTOINCREMENT,
  Naam    TEXT(100) COLLATE NOCASE DEFAULT '',
  Nummer  TEXT(10) DEFAULT '',
  GroepID INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Toetsen (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  ToetsNaam  TEXT(80) COLLATE NOCASE DEFAULT '',
  BonusScore INTEGER DEFAULT 0,
  ZVVersies  INTEGER DEFAULT 0
);

CREATE TABLE ToetsVragen (
  ToetsID       INTEGER NOT NULL,
  VraagNr       INTEGER NOT NULL,
  ZVQuestionID  INTEGER DEFAULT 0,
  Antwoorden    TEXT(26) DEFAULT '',
  VraagOpen     INTEGER DEFAULT 0,
  NormPos       INTEGER DEFAULT 0,
  NormNeg       INTEGER DEFAULT 0,
  VraagTekst    TEXT,
  AntwoordTekst TEXT,
  PRIMARY KEY (ToetsID, VraagNr)
);

CREATE TABLE ZVVersies (
  ToetsID    INTEGER NOT NULL,
  VersieID   INTEGER NOT NULL,
  VersieNaam TEXT DEFAULT '',
  PRIMARY KEY (ToetsID, VersieID)
);

CREATE TABLE ZVVersieVragen (
  ToetsID      INTEGER NOT NULL,
  VersieID     INTEGER NOT NULL,
  VraagNr      INTEGER NOT NULL,
  ZVQuestionID INTEGER DEFAULT 0,
  ToetsVraagNr INTEGER DEFAULT 0,
  Antwoorden   TEXT DEFAULT '',
  PRIMARY KEY (ToetsID, VersieID, VraagNr)
);

CREATE TABLE Toetsingen (
  ToetsingID     INTEGER PRIMARY KEY AUTOINCREMENT,
  GroepID        INTEGER NOT NULL DEFAULT 0,
  ToetsID        INTEGER NOT NULL,
  Datum          TEXT DEFAULT (date('now', 'localtime')),
  BonusCorrectie INTEGER DEFAULT 0,
  LaagsteCijfer  INTEGER DEFAULT 0,
  HoogsteCijfer  INTEGER DEFAULT 0,
  ScoreLaag      INTEGER DEFAULT 0,
  ScoreHoog      INTEGER DEFAULT 0
);

-- One row per pupil and question of an administration. VersieID is the 0-based position of the pupil's version
-- among the test's versions ordered by VersieID; VraagNr the question's position in that version.
CREATE TABLE Scores (
  LeerlingID INTEGER NOT NULL,
  ToetsingID INTEGER NOT NULL,
  VersieID   INTEGER DEFAULT 0,
  VraagNr    INTEGER NOT NULL,
  Antwoord   TEXT DEFAULT '',
  Score      INTEGER DEFAULT 0,
  PRIMARY KEY (ToetsingID, LeerlingID, VraagNr)
);

CREATE TABLE Version (Program TEXT(50), Version TEXT(50));
INSERT INTO Version (Program, Version) VALUES ('Merabel', '1.3');

CREATE INDEX ixLeerlingenGroep ON Leerlingen (GroepID, Naam);
CREATE INDEX ixToetsVragenQuestion ON ToetsVragen (ToetsID, ZVQuestionID);
CREATE INDEX ixZVVersieVragenKey ON ZVVersieVragen (ToetsID, ToetsVraagNr);
CREATE INDEX ixToetsingenGroep ON Toetsingen (GroepID);
CREATE INDEX ixToetsingenToets ON Toetsingen (ToetsID);
CREATE INDEX ixScoresLeerling ON Scores (LeerlingID);

-- Deletes that cascade: a test takes its answer key, versions and administrations along; a version its
-- questions; an administration its scores; a pupil his scores (reads join the pupils, so they could not show).
CREATE TRIGGER ToetsenDeleted AFTER DELETE ON Toetsen BEGIN
  DELETE FROM ToetsVragen WHERE ToetsID = OLD.ID;
  DELETE FROM ZVVersies WHERE ToetsID = OLD.ID;
  DELETE FROM Toetsingen WHERE ToetsID = OLD.ID;
END;

CREATE TRIGGER ZVVersiesDeleted AFTER DELETE ON ZVVersies BEGIN
  DELETE FROM ZVVersieVragen WHERE ToetsID = OLD.ToetsID AND VersieID = OLD.VersieID;
END;

CREATE TRIGGER ToetsingenDeleted AFTER DELETE ON Toetsingen BEGIN
  DELETE FROM Scores WHERE ToetsingID = OLD.ToetsingID;
END;

CREATE TRIGGER LeerlingenDeleted AFTER DELETE ON Leerlingen BEGIN
  DELETE FROM Scores WHERE LeerlingID = OLD.ID;
END;

-- The stored queries, called by name with named parameters. A query whose rows are changed or deleted names
-- its table in UpdTable and returns the row's rowid as _rid. The pupil queries read every column, so that they
-- follow the columns of the file they run on.
CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT, UpdTable TEXT);

INSERT INTO StoredQueries (Name, SQL, UpdTable) VALUES
('Get Groepen',
 'SELECT ID, Naam FROM Groepen ORDER BY Naam, ID', NULL),
('Get Groep by Name',
 'SELECT ID, Naam FROM Groepen WHERE Naam = :Name ORDER BY ID', NULL),
('Get Groep by G_ID',
 'SELECT rowid AS _rid, * FROM Groepen WHERE ID = :G_ID', 'Groepen'),
('Get Leerlingen',
 'SELECT * FROM Leerlingen ORDER BY Naam, ID', NULL),
-- The order of the pupils of a group is the one the score sheets follow (store_support.h, pupilOrder).
('Get Leerlingen by G_ID',
 'SELECT * FROM Leerlingen WHERE GroepID = :G_ID ORDER BY Naam, ID', NULL),
('Get Leerlingen en Groepen',
 'SELECT L.Naam AS Naam, L.Nummer AS Nummer, G.Naam AS GroepNaam, L.ID AS ID FROM Leerlingen AS L, Groepen AS G Where L.GroepID = G.ID ORDER BY L.Naam', NULL),
('Get Leerling by Name',
 'SELECT * FROM Leerlingen WHERE Naam = :Name ORDER BY ID', NULL),
('Get Leerling by L_ID',
 'SELECT rowid AS _rid, * FROM Leerlingen WHERE ID = :L_ID', 'Leerlingen'),
('Verplaats Leerling by L_ID G_ID',
 'UPDATE Leerlingen SET GroepID = :G_ID WHERE ID = :L_ID', NULL),
('Get Toetsen',
 'SELECT ID, ToetsNaam FROM Toetsen ORDER BY ToetsNaam, ID', NULL),
('Get Toets by Name',
 'SELECT * FROM Toetsen WHERE ToetsNaam = :Name ORDER BY ID', NULL),
('Get Toets by T_ID',
 'SELECT ID, ToetsNaam, ZVVersies FROM Toetsen WHERE ID = :T_ID', NULL),
('Get ToetsVraag by T_ID VNr',
 'SELECT Antwoorden, VraagOpen, NormPos, NormNeg, VraagTekst, AntwoordTekst FROM ToetsVragen WHERE ToetsID = :T_ID AND VraagNr = :VNr', NULL),
('Delete Toets by T_ID',
 'DELETE FROM Toetsen WHERE ID = :T_ID', NULL),
('Delete Toets by Naam',
 'DELETE FROM Toetsen WHERE ToetsNaam = :Naam', NULL),
('Delete ToetsVragen by T_ID',
 'DELETE FROM ToetsVragen WHERE ToetsID = :T_ID', NULL);
