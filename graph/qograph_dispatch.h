#pragma once
// The dispatch interfaces of the graph control: arguments as QVariant values with a marker for an omitted
// optional argument, the host's event sink and keyed property store, and the member table with its help
// strings (the type information an object browser shows).
#include "graph/qograph_dispids.h"
#include "graph/qograph_export.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace qograph {

// Stands for an optional argument the caller leaves out (pass it anywhere in the argument list).
struct Missing {
    bool operator==(const Missing&) const { return true; }
};
QOGRAPH_EXPORT QVariant missing();
QOGRAPH_EXPORT bool isMissing(const QVariant& v);

// Receives the control's events. The arguments are copies: writing to them changes nothing in the control.
// A handler may call back into the control (AskForValue is answered that way) and may even destroy it.
class QOGRAPH_EXPORT EventSink {
public:
    virtual ~EventSink() = default;
    virtual void onEvent(int32_t eventId, const QVariantList& args) = 0;
};

// The keyed store a host keeps the control's stored properties in. Keys match without regard to case.
class QOGRAPH_EXPORT PropertyStore {
public:
    virtual ~PropertyStore() = default;
    virtual bool read(const QString& key, QVariant& value) const = 0;
    virtual void write(const QString& key, const QVariant& value) = 0;
};

// A simple ordered store: keys in the order they were first written, looked up without regard to case.
class QOGRAPH_EXPORT PropertyBag : public PropertyStore {
public:
    bool read(const QString& key, QVariant& value) const override;
    void write(const QString& key, const QVariant& value) override;
    QStringList keys() const;
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const;
    void clear() { m_entries.clear(); }
    int size() const { return int(m_entries.size()); }

private:
    QList<QPair<QString, QVariant>> m_entries;
};

// Something that can be driven through dispatch identifiers.
class QOGRAPH_EXPORT Dispatchable {
public:
    virtual ~Dispatchable() = default;
    // Calls a member. args: per-function properties take the optional function index first; a property's new
    // value is the last argument. Answers 0 or an error number; *result receives what a getter answers.
    virtual int invoke(int32_t dispid, InvokeKind kind, const QVariantList& args, QVariant* result = nullptr) = 0;
};

// One row of the type information: the members in interface order with their help strings.
struct MemberInfo {
    const char* name;
    int32_t dispid;
    enum Kind { Property, Method, Event } kind;
    bool perFunction;    // properties: first optional parameter FIndex
    int parameters;      // methods and events: number of parameters (optional ones included)
    int optional;        // methods: how many of them are optional (the trailing ones)
    const char* help;    // "" when the member has none
    bool hidden = false; // kept out of property browsers
};
QOGRAPH_EXPORT const std::vector<MemberInfo>& memberTable();
QOGRAPH_EXPORT const MemberInfo* findMember(int32_t dispid, MemberInfo::Kind kind);

} // namespace qograph

Q_DECLARE_METATYPE(qograph::Missing)
