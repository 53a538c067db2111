#include "converter/id_map.h"

namespace dbconv {

IDMap::IDMap()
{
    Reset();
}

void IDMap::Reset()
{
    m_entries = {IDMapping{}};
    m_hasMappings = false;
    m_lookup.clear();
}

void IDMap::StoreIDMapping(const QString& table, qint32 oldID, qint32 newID)
{
    if (m_hasMappings)
        m_entries.append(IDMapping{});
    m_entries.last() = IDMapping{table, oldID, newID};
    m_hasMappings = true;
    // A later entry for the same old ID never answers a look-up: the first one stored wins.
    QHash<qint32, qint32>& ids = m_lookup[table];
    if (!ids.contains(oldID))
        ids.insert(oldID, newID);
}

qint32 IDMap::GetNewID(const QString& table, qint32 oldID) const
{
    const auto tableIt = m_lookup.constFind(table);
    if (tableIt == m_lookup.cend())
        return 0;
    return tableIt->value(oldID, 0);
}

} // namespace dbconv
