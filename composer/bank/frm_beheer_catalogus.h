#pragma once
// The subject and group catalogues: the management windows "Beheer onderwerpen" and "Beheer groepen" list the
// entries in the order of their cache and create, change and delete them; the edit windows take the name and
// the description of one entry. Subjects and groups behave alike and share one implementation; what differs
// (captions, the cache, the store procedures, the refusal message) is a CatalogueKind.
//
// The edit window belongs to its management window: it is opened only from there and closes with it.
#include "composer/store/category.h"
#include "platform/widgets/windows.h"

#include <QList>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace plat {
class ItemList;
class ItemListInterface;
} // namespace plat

namespace zv {

struct CatalogueKind {
    QString managementName; // "frmBeheerOnderwerpen"
    QString managementCaption;
    QSize managementTwips;
    QString listName;  // "lstOnderwerpen"
    QString listLabel; // "Onderwerpen"
    QList<Category>* cache;
    void (*fill)(plat::ItemListInterface&);
    bool (*isUnused)(const Category&, int*);
    int (*remove)(const Category&);
    int (*save)(Category&, bool);
    int refusal;      // the message of section "Beheer" for an entry in use
    QString editName; // "frmEditOnderwerp"
    QSize editTwips;
    QString newCaption;  // "Nieuw onderwerp"
    QString editCaption; // "Bewerk onderwerp"
    QString nameLabel;   // "Naam onderwerp"
    QString nameBox;     // "txtOnderwerp"
};

const CatalogueKind& topicKind();
const CatalogueKind& groupKind();

class CatalogueEditWindow;

// The management window of one catalogue.
class CatalogueWindow : public plat::Form {
    Q_OBJECT
public:
    void btNieuw_Click();
    void btWijzigen_Click();
    void btVerwijderen_Click();
    void btOK_Click();
    void list_Click();
    // Which commands can be used now (the edit window open or not, for which entry, the entry selected).
    void EnableButtons();

    plat::ItemList& list() const { return *m_list; }
    QLabel* remarkLabel() const { return lblOpmerking; }

protected:
    explicit CatalogueWindow(const CatalogueKind& kind);
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    // The cache entry of the selected list entry, found by its ID; false when none is selected or cached.
    bool selectedEntry(Category& entry) const;
    CatalogueEditWindow* editWindow() const;

    const CatalogueKind& m_kind;
    QLabel* lbl0;
    QListWidget* lstEntries;
    QPushButton* btNieuw;
    QPushButton* btWijzigen;
    QPushButton* btVerwijderen;
    QPushButton* btOK;
    QLabel* lbl1;
    QLabel* lblOpmerking;
    plat::ItemList* m_list;
};

// The edit window of one catalogue entry.
class CatalogueEditWindow : public plat::Form {
    Q_OBJECT
public:
    // True: a new entry is entered; false: the held entry is changed. Set by the management window.
    bool EditAsNew = true;

    // The ID of the entry being changed; -1 while a new one is entered.
    qint32 heldID() const { return EditAsNew ? -1 : m_held.ID; }
    void hold(qint32 id, const QString& name, const QString& remark);

    void btBewaren_Click();
    void btAnnuleren_Click();

    QLineEdit* nameBox() const { return txtNaam; }
    QPlainTextEdit* descriptionBox() const { return txtOmschrijving; }

protected:
    explicit CatalogueEditWindow(const CatalogueKind& kind);
    void onLoad() override;
    void onActivate() override;

private:
    const CatalogueKind& m_kind;
    QLabel* lbl0;
    QLineEdit* txtNaam;
    QLabel* lbl1;
    QPlainTextEdit* txtOmschrijving;
    QPushButton* btAnnuleren;
    QPushButton* btBewaren;
    Category m_held;
    bool m_firstActivation = true;
};

class FrmBeheerOnderwerpen : public CatalogueWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBeheerOnderwerpen";
    FrmBeheerOnderwerpen() : CatalogueWindow(topicKind()) {}
};

class FrmBeheerGroepen : public CatalogueWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBeheerGroepen";
    FrmBeheerGroepen() : CatalogueWindow(groupKind()) {}
};

class FrmEditOnderwerp : public CatalogueEditWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmEditOnderwerp";
    FrmEditOnderwerp() : CatalogueEditWindow(topicKind()) {}
    void SetTopic(qint32 ID, const QString& name, const QString& remark) { hold(ID, name, remark); }
    qint32 OnderwerpID() const { return heldID(); }
};

class FrmEditGroep : public CatalogueEditWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmEditGroep";
    FrmEditGroep() : CatalogueEditWindow(groupKind()) {}
    void SetGroup(qint32 ID, const QString& name, const QString& remark) { hold(ID, name, remark); }
    qint32 GroepID() const { return heldID(); }
};

} // namespace zv
