-- Appended to mr_schema.sql by the build: takes the new template back to a file of version 1.2 (no pupil
-- numbers, the stored query of all pupils with their group names without the number) holding a few groups and
-- pupils, for the tests and the benchmark of the upgrade.
ALTER TABLE Leerlingen DROP COLUMN Nummer;

UPDATE StoredQueries
   SET SQL = 'SELECT L.Naam AS Naam, G.Naam AS GroepNaam, L.ID AS ID FROM Leerlingen AS L, Groepen AS G Where L.GroepID = G.ID ORDER BY L.Naam'
 WHERE Name = 'Get Leerlingen en Groepen';

UPDATE Version SET Version = '1.2';

INSERT INTO Groepen (Naam) VALUES ('3A'), ('4B');
INSERT INTO Leerlingen (Naam, GroepID) VALUES ('Jan Jansen', 1), ('Piet de Vries', 1), ('anna Bakker', 2);
