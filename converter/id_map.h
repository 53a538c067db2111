#pragma once
// The ID map of one conversion: every group, topic, question and test design gets a new automatic ID in the
// new bank, and every reference to one of them is translated through this map.
//
//   IDMap map;
//   map.StoreIDMapping("Questions", 5, 3);     // old question 5 became question 3
//   map.GetNewID("Questions", 5);              // 3
//   map.GetNewID("Questions", 7);              // 0: no such old question
//
// One map serves all four tables; table names are compared exactly (case counts). When the same old ID is
// stored twice for one table, the first entry keeps answering. Look-ups take constant time, so a bank of
// tens of thousands of rows converts without a scan per reference.
#include <QHash>
#include <QList>
#include <QString>

namespace dbconv {

// One entry of the map.
struct IDMapping {
    QString Table; // "Groups", "Topics", "Questions" or "TestsDef"
    qint32 OldID = 0;
    qint32 NewID = 0;
};

class IDMap {
public:
    IDMap();

    // Back to the reset state: one empty entry, no mappings.
    void Reset();

    // Appends an entry. The first mapping fills the empty entry of the reset state, every further one a new
    // last entry.
    void StoreIDMapping(const QString& table, qint32 oldID, qint32 newID);

    // The new ID of the first entry with this table and old ID; 0 when there is none.
    qint32 GetNewID(const QString& table, qint32 oldID) const;

    bool HasMappings() const { return m_hasMappings; }

    // The entries in the order they were stored (the reset state holds one empty entry).
    const QList<IDMapping>& entries() const { return m_entries; }

private:
    QList<IDMapping> m_entries;
    bool m_hasMappings = false;
    // Per table the first new ID stored for each old ID.
    QHash<QString, QHash<qint32, qint32>> m_lookup;
};

} // namespace dbconv
