// The question-bank store, the page writer and the question windows on a bank of 10,000 questions: opening the
// bank with its caches, reading every question, saving a question, writing a page of 100 questions, and opening
// the question editor and the question viewer on a question (offscreen).
//
// Each read is measured twice in the same run: through the store, and as the floor of the raw engine, a small
// reader on the SQLite C API that reads the same rows with the same statements into plain structs. The table at
// the end gives both and their ratio.
//
//   build/bench/zv_store_bench [--benchmark_filter=...] [--benchmark_repetitions=5]
#include "common/program_context.h"
#include "common/shared_windows.h"
#include "composer/bank/bank_windows.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/frm_vraag.h"
#include "composer/bank/pane_strip.h"
#include "composer/exam/html.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_bank.h"
#include "composer/store/question_store.h"
#include "platform/core/events.h"
#include "platform/widgets/windows.h"
#include "zv_bench_bank.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Set in main before any benchmark runs.
BenchBank* bank = nullptr;
// Index into zv::Selections of the 100-question selection. It stays -1 until
// BM_WritePageOf100Questions first adds that selection.
int pageSelection = -1;

// ---- The raw engine's floor ----
// The same rows as the store reads, with the same SQL, straight through the SQLite C API: statements prepared
// once, parameters bound by index, columns read by index into plain structs, the reads of one call inside one
// read transaction.
namespace raw {

// One answer row of a question.
struct Item {
    std::string text;
    bool correct = false;
};

// A group link of a question with its level.
struct Group {
    int id = 0;
    int level = 0;
};

// Mirrors the zv::Question fields that readsTheSameRows compares.
struct Question {
    int id = 0;
    std::string text;
    std::string remark;
    bool open = false;
    bool fixedAnswers = false;
    std::vector<Item> items;
    std::vector<int> topics;
    std::vector<Group> groups;
    std::vector<int> pictures;
    // Set as soon as any picture row is read, not from a column.
    bool hasPictures = false;
};

std::string textOf(sqlite3_stmt* s, int col)
{
    // The text is read before its byte count, and the count keeps the exact length. A NULL column
    // gives an empty string.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return t ? std::string(t, size_t(sqlite3_column_bytes(s, col))) : std::string();
}

// Owns one SQLite connection and every statement it prepares. The destructor finalizes all of
// them, null ones included, which sqlite3_finalize accepts, and then closes the connection.
class Engine {
public:
    ~Engine()
    {
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    bool open(const QString& path)
    {
        // Opens the existing file read-write without creating it, so a missing bank makes open
        // fail.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return false;
        // The store holds its own connection to the same file. The timeout makes a locked database
        // wait up to 2000 ms instead of failing at once.
        sqlite3_busy_timeout(m_db, 2000);
        // Used by step() to put all reads of one call inside a single read transaction.
        m_begin = prepare("BEGIN");
        m_commit = prepare("COMMIT");
        // Every question with its rows, for a list of IDs given as one JSON array.
        m_questions = prepare("SELECT QuestionID, QuestionText, Remark, Open, FixedAnswers FROM Questions "
                              "WHERE QuestionID IN (SELECT value FROM json_each(?1)) ORDER BY QuestionID");
        // Each child query is ordered by QuestionID first, which the merge in readQuestions relies
        // on.
        m_items = prepare("SELECT QuestionID, ItemText, Correct FROM Items WHERE QuestionID IN "
                          "(SELECT value FROM json_each(?1)) ORDER BY QuestionID, ItemID, rowid");
        m_topics = prepare("SELECT QuestionID, TopicID FROM QTopics WHERE QuestionID IN "
                           "(SELECT value FROM json_each(?1)) ORDER BY QuestionID, rowid");
        m_groups = prepare("SELECT QuestionID, GroupID, Level FROM QGroups WHERE QuestionID IN "
                           "(SELECT value FROM json_each(?1)) ORDER BY QuestionID, rowid");
        m_pictures = prepare("SELECT QuestionID, PictureID FROM QPictures WHERE QuestionID IN "
                             "(SELECT value FROM json_each(?1)) ORDER BY QuestionID, rowid");
        // One question: the bank's own stored queries, their columns found by name once.
        m_one = prepareStored("Get Question by QID");
        m_oneTopics = prepareStored("Get Topics by QID");
        m_oneGroups = prepareStored("Get Groups by QID");
        m_onePictures = prepareStored("Get QPictures by QID");
        m_oneItems = prepareStored("Get Items by QID");
        // Column positions are looked up by name once, so the single-question reads index columns
        // directly. Any name not found clears m_ok.
        m_colText = column(m_one, "QuestionText");
        m_colRemark = column(m_one, "Remark");
        m_colOpen = column(m_one, "Open");
        m_colFixed = column(m_one, "FixedAnswers");
        m_colTopic = column(m_oneTopics, "TopicID");
        m_colGroup = column(m_oneGroups, "GroupID");
        m_colLevel = column(m_oneGroups, "Level");
        m_colPicture = column(m_onePictures, "PictureID");
        m_colItemText = column(m_oneItems, "ItemText");
        m_colCorrect = column(m_oneItems, "Correct");
        // False if any prepare or any column lookup failed. The destructor still cleans up
        // whatever was made.
        return m_ok;
    }

    std::unordered_map<int, Question> readQuestions(const std::vector<int>& ids)
    {
        // The IDs go in as one JSON array, e.g. [12,40,77], expanded by json_each. An empty list
        // gives "[]" and an empty map. An ID listed twice still yields one question, because IN
        // matches each row only once.
        std::string json = "[";
        for (size_t i = 0; i < ids.size(); ++i) {
            if (i)
                json += ',';
            json += std::to_string(ids[i]);
        }
        json += ']';
        step(m_begin);
        std::vector<Question> found;
        found.reserve(ids.size());
        // The JSON is bound with SQLITE_STATIC, so json must outlive every step of the five
        // queries. It lives until the function returns.
        bindJson(m_questions, json);
        while (sqlite3_step(m_questions) == SQLITE_ROW) {
            Question& q = found.emplace_back();
            q.id = sqlite3_column_int(m_questions, 0);
            q.text = textOf(m_questions, 1);
            q.remark = textOf(m_questions, 2);
            q.open = sqlite3_column_int64(m_questions, 3) != 0;
            q.fixedAnswers = sqlite3_column_int64(m_questions, 4) != 0;
        }
        // The reset keeps the bindings; the next call rebinds a fresh array anyway.
        sqlite3_reset(m_questions);
        // Every read is ascending by QuestionID: one walk matches the rows to their questions.
        auto walk = [&](sqlite3_stmt* s, auto add) {
            bindJson(s, json);
            auto next = found.begin();
            while (sqlite3_step(s) == SQLITE_ROW) {
                const int id = sqlite3_column_int(s, 0);
                while (next != found.end() && next->id < id)
                    ++next;
                if (next != found.end() && next->id == id)
                    add(*next);
            }
            sqlite3_reset(s);
        };
        walk(m_items, [this](Question& q) {
            q.items.push_back({textOf(m_items, 1), sqlite3_column_int64(m_items, 2) != 0});
        });
        walk(m_topics, [this](Question& q) { q.topics.push_back(sqlite3_column_int(m_topics, 1)); });
        walk(m_groups, [this](Question& q) {
            q.groups.push_back({sqlite3_column_int(m_groups, 1), sqlite3_column_int(m_groups, 2)});
        });
        walk(m_pictures, [this](Question& q) {
            q.hasPictures = true;
            q.pictures.push_back(sqlite3_column_int(m_pictures, 1));
        });
        // Ends the read transaction before the results are moved into the map.
        step(m_commit);
        // Keyed by ID, like the store's result, so readsTheSameRows can look up each question. The
        // row order is not kept.
        std::unordered_map<int, Question> out;
        out.reserve(found.size());
        for (Question& q : found)
            out.emplace(q.id, std::move(q));
        return out;
    }

    // False when the bank has no such question.
    bool readQuestion(int id, Question& q)
    {
        step(m_begin);
        // All child lists are pushed onto q without clearing, so q must start empty, as the
        // callers' fresh raw::Question does.
        sqlite3_bind_int(m_one, 1, id);
        const bool found = sqlite3_step(m_one) == SQLITE_ROW;
        // The child queries run only when the question row exists. A missing ID leaves q untouched
        // and returns false.
        if (found) {
            q.id = id;
            q.text = textOf(m_one, m_colText);
            q.remark = textOf(m_one, m_colRemark);
            q.open = sqlite3_column_int64(m_one, m_colOpen) != 0;
            q.fixedAnswers = sqlite3_column_int64(m_one, m_colFixed) != 0;
            sqlite3_bind_int(m_oneTopics, 1, id);
            while (sqlite3_step(m_oneTopics) == SQLITE_ROW)
                q.topics.push_back(sqlite3_column_int(m_oneTopics, m_colTopic));
            sqlite3_reset(m_oneTopics);
            sqlite3_bind_int(m_oneGroups, 1, id);
            while (sqlite3_step(m_oneGroups) == SQLITE_ROW)
                q.groups.push_back(
                    {sqlite3_column_int(m_oneGroups, m_colGroup), sqlite3_column_int(m_oneGroups, m_colLevel)});
            sqlite3_reset(m_oneGroups);
            sqlite3_bind_int(m_onePictures, 1, id);
            while (sqlite3_step(m_onePictures) == SQLITE_ROW) {
                q.hasPictures = true;
                q.pictures.push_back(sqlite3_column_int(m_onePictures, m_colPicture));
            }
            sqlite3_reset(m_onePictures);
            sqlite3_bind_int(m_oneItems, 1, id);
            while (sqlite3_step(m_oneItems) == SQLITE_ROW)
                q.items.push_back(
                    {textOf(m_oneItems, m_colItemText), sqlite3_column_int64(m_oneItems, m_colCorrect) != 0});
            sqlite3_reset(m_oneItems);
        }
        // Reset in both cases, so the next call can rebind the ID.
        sqlite3_reset(m_one);
        step(m_commit);
        return found;
    }

private:
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        // PERSISTENT marks the statements as long-lived. On failure s stays null but is still
        // recorded, and m_ok turns false with the error on stderr.
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "raw engine: %s\n", sqlite3_errmsg(m_db));
            m_ok = false;
        }
        m_statements.push_back(s);
        return s;
    }

    sqlite3_stmt* prepareStored(const char* name)
    {
        // One lookup statement is prepared per stored query; each is kept in m_statements until
        // destruction.
        sqlite3_stmt* lookup = prepare("SELECT SQL FROM StoredQueries WHERE Name = ?1 COLLATE NOCASE");
        sqlite3_bind_text(lookup, 1, name, -1, SQLITE_STATIC);
        const std::string sql = sqlite3_step(lookup) == SQLITE_ROW ? textOf(lookup, 0) : std::string();
        sqlite3_reset(lookup);
        // A name missing from StoredQueries gives an empty SQL text. SQLite prepares that to a
        // null statement without an error, and the later column() lookup on it then clears m_ok.
        return prepare(sql.c_str());
    }

    int column(sqlite3_stmt* s, const char* name)
    {
        // Matching ignores case. A null statement has no columns and so always fails the lookup.
        for (int i = 0, n = s ? sqlite3_column_count(s) : 0; i < n; ++i)
            if (sqlite3_stricmp(sqlite3_column_name(s, i), name) == 0)
                return i;
        m_ok = false;
        // The 0 returned on a miss is only a placeholder; open() reports the failure through m_ok.
        return 0;
    }

    static void step(sqlite3_stmt* s)
    {
        // Runs a one-step statement such as BEGIN or COMMIT and resets it so it can run again.
        sqlite3_step(s);
        sqlite3_reset(s);
    }

    static void bindJson(sqlite3_stmt* s, const std::string& json)
    {
        // SQLITE_STATIC: the string must stay alive and unchanged until the statement is reset or
        // rebound.
        sqlite3_bind_text(s, 1, json.data(), int(json.size()), SQLITE_STATIC);
    }

    sqlite3* m_db = nullptr;
    bool m_ok = true;
    std::vector<sqlite3_stmt*> m_statements;
    sqlite3_stmt *m_begin = nullptr, *m_commit = nullptr;
    sqlite3_stmt *m_questions = nullptr, *m_items = nullptr, *m_topics = nullptr, *m_groups = nullptr,
                 *m_pictures = nullptr;
    sqlite3_stmt *m_one = nullptr, *m_oneTopics = nullptr, *m_oneGroups = nullptr, *m_onePictures = nullptr,
                 *m_oneItems = nullptr;
    int m_colText = 0, m_colRemark = 0, m_colOpen = 0, m_colFixed = 0, m_colTopic = 0, m_colGroup = 0, m_colLevel = 0,
        m_colPicture = 0, m_colItemText = 0, m_colCorrect = 0;
};

// Set in main to the engine on its stack, before readsTheSameRows and every raw benchmark.
Engine* engine = nullptr;
// bank->questionIDs copied as std::vector<int>, built once in main.
std::vector<int> ids;

// The floor is only a floor when it reads what the store reads: every question, compared field by field.
bool readsTheSameRows()
{
    // Both sides read all questions through their bulk path: the raw side by raw IDs, the store
    // side by the bank's ID list.
    const auto mine = raw::engine->readQuestions(ids);
    const auto store = zv::getQuestions(bank->questionIDs);
    if (mine.size() != size_t(store.size()))
        return false;
    // Child lists are compared element by element, so the two sides must also agree on their
    // order.
    for (const auto& [id, r] : mine) {
        const zv::Question q = store.value(id);
        bool same = q.QuestionID == id && q.QuestionText.toStdString() == r.text &&
                    q.Remark.toStdString() == r.remark && q.Open == r.open && q.FixedAnswers == r.fixedAnswers &&
                    q.HasPictures == r.hasPictures && size_t(q.Items.size()) == r.items.size() &&
                    size_t(q.Topics.size()) == r.topics.size() && size_t(q.Groups.size()) == r.groups.size() &&
                    size_t(q.Pictures.size()) == r.pictures.size();
        for (size_t k = 0; same && k < r.items.size(); ++k)
            same = q.Items[qsizetype(k)].ItemText.toStdString() == r.items[k].text &&
                   q.Items[qsizetype(k)].Correct == r.items[k].correct;
        for (size_t k = 0; same && k < r.topics.size(); ++k)
            same = q.Topics[qsizetype(k)] == r.topics[k];
        for (size_t k = 0; same && k < r.groups.size(); ++k)
            same =
                q.Groups[qsizetype(k)].GroupID == r.groups[k].id && q.Groups[qsizetype(k)].Level == r.groups[k].level;
        for (size_t k = 0; same && k < r.pictures.size(); ++k)
            same = q.Pictures[qsizetype(k)] == r.pictures[k];
        // The single-question path is checked too: one read per question, all 10,000 before any
        // benchmark starts.
        raw::Question one;
        same = same && raw::engine->readQuestion(id, one) && one.text == r.text && one.items.size() == r.items.size() &&
               one.topics == r.topics && one.pictures == r.pictures;
        if (!same) {
            std::fprintf(stderr, "the raw engine read question %d otherwise than the store\n", id);
            return false;
        }
    }
    return true;
}

} // namespace raw

void BM_OpenBankWithCaches(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration closes and reopens the bank, so the selection list is rebuilt from the
        // file. This is why BM_WritePageOf100Questions checks its selection again.
        zv::CloseDatabase();
        if (zv::OpenQuestionBank(bank->path) != 0) {
            state.SkipWithError("open failed");
            break;
        }
        zv::loadBankCaches(QStringLiteral("Proefwerk"));
    }
    // Taken from the state after the last reopen.
    state.counters["questions"] = double(zv::Selections[0].Count);
    state.counters["designs"] = double(zv::TestDefCache.size());
}

void BM_ReadEveryQuestion(benchmark::State& state)
{
    for (auto _ : state) {
        const auto questions = zv::getQuestions(bank->questionIDs);
        if (questions.size() != QuestionCount)
            state.SkipWithError("questions missing");
        // Keeps the compiler from dropping the read whose result is otherwise only counted.
        benchmark::DoNotOptimize(questions);
    }
}

void BM_ReadEveryQuestionRaw(benchmark::State& state)
{
    for (auto _ : state) {
        const auto questions = raw::engine->readQuestions(raw::ids);
        if (questions.size() != size_t(QuestionCount))
            state.SkipWithError("questions missing");
        benchmark::DoNotOptimize(questions);
    }
}

void BM_ReadQuestionOneByOne(benchmark::State& state)
{
    qsizetype i = 0;
    for (auto _ : state) {
        zv::Question q;
        // Cycles through the bank in ID-list order, wrapping after 10,000 iterations.
        zv::GetQuestion(bank->questionIDs[i++ % bank->questionIDs.size()], q);
        benchmark::DoNotOptimize(q);
    }
}

void BM_ReadQuestionOneByOneRaw(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        raw::Question q;
        // Same order and wrap as the store version, so both read the same questions.
        raw::engine->readQuestion(raw::ids[i++ % raw::ids.size()], q);
        benchmark::DoNotOptimize(q);
    }
}

void BM_SaveChangedQuestion(benchmark::State& state)
{
    zv::Question q;
    // Read once. Each iteration changes only the text (Veranderde vraag 0, 1, …), so every save
    // differs from the stored row.
    zv::GetQuestion(bank->questionIDs[1], q);
    int n = 0;
    for (auto _ : state) {
        q.QuestionText = QStringLiteral("Veranderde vraag %1").arg(n++);
        if (zv::SaveQuestion(q, false) != 0)
            state.SkipWithError("save failed");
    }
}

void BM_SaveNewQuestion(benchmark::State& state)
{
    zv::Question q;
    zv::GetQuestion(bank->questionIDs[2], q);
    for (auto _ : state) {
        // A fresh copy for every iteration; after the save its QuestionID is the one
        // DeleteQuestion gets.
        zv::Question fresh = q;
        if (zv::SaveQuestion(fresh, true) != 0)
            state.SkipWithError("save failed");
        state.PauseTiming();
        // Removal is untimed, so only the save itself is measured.
        zv::DeleteQuestion(fresh.QuestionID);
        state.ResumeTiming();
    }
}

void BM_WritePageOf100Questions(benchmark::State& state)
{
    // Opening the bank again (another benchmark, in any order) reloads the selection list without it.
    if (pageSelection < 0 || pageSelection >= zv::Selections.size() ||
        zv::Selections[pageSelection].Name != QLatin1String("Honderd")) {
        zv::Selection s;
        s.Name = QStringLiteral("Honderd");
        // Indexes k * 97 for k from 0 to 99 run 0, 97, …, 9603, all below 10,000, so the 100 IDs
        // are distinct.
        for (int k = 0; k < 100; ++k)
            s.QuestionIDs.append(bank->questionIDs[k * 97 % bank->questionIDs.size()]);
        s.Count = int(s.QuestionIDs.size());
        zv::AddSelection(s);
        // The index is remembered so later runs reuse the selection while it is still in the list
        // under its name.
        pageSelection = int(zv::Selections.size() - 1);
    }
    for (auto _ : state) {
        // The whole page is timed, from opening the file to closing it. Removing the file is
        // untimed.
        const QString path = zv::OpenHTMLFile();
        zv::WriteHTMLHead(QStringLiteral("Honderd vragen"));
        zv::WriteSelectionHTML(pageSelection);
        zv::WriteHTMLTail();
        if (zv::CloseHTMLFile() != 0)
            state.SkipWithError("page not written");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

void closeWindow(const char* name)
{
    plat::unloadWindow(QString::fromLatin1(name));
    // Runs any pending deferred deletes at once, so the closed window is gone before the next
    // iteration shows a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A closed question with four items, two subjects and a group, one in ten with a picture.
qint32 questionAt(qsizetype n)
{
    // Spreads the opened questions over the bank: n = 0 gives index 1, n = 1 gives 38, n = 2 gives
    // 75.
    return bank->questionIDs[(n * 37 + 1) % bank->questionIDs.size()];
}

void BM_OpenEditorOnAQuestion(benchmark::State& state)
{
    qsizetype n = 0;
    for (auto _ : state) {
        auto* editor = qobject_cast<zv::FrmVraag*>(plat::showWindow(QStringLiteral("frmVraag")));
        editor->BewerkVraag(questionAt(n++));
        plat::pumpEvents(); // its activation renews the lists
        // At least one answer block shows that the question was loaded into the editor.
        if (editor->AnswerCount() < 1)
            state.SkipWithError("no answer blocks");
        state.PauseTiming();
        closeWindow("frmVraag");
        state.ResumeTiming();
    }
}

void BM_OpenViewerOnAQuestion(benchmark::State& state)
{
    qsizetype n = 0;
    for (auto _ : state) {
        auto* viewer = qobject_cast<zv::FrmBekijkVraag*>(plat::showWindow(QStringLiteral("frmBekijkVraag")));
        viewer->BekijkVraag(questionAt(n++));
        plat::pumpEvents();
        state.PauseTiming();
        closeWindow("frmBekijkVraag");
        state.ResumeTiming();
    }
}

void BM_ViewerStepsToTheNextQuestion(benchmark::State& state)
{
    // Opened once, untimed; each iteration measures a single step.
    auto* viewer = qobject_cast<zv::FrmBekijkVraag*>(plat::showWindow(QStringLiteral("frmBekijkVraag")));
    viewer->BekijkVraag(bank->questionIDs[0]);
    plat::pumpEvents();
    for (auto _ : state) {
        // On the last question the viewer is sent back to the first, so every timed step has a
        // question after it.
        if (viewer->shownQuestion() == bank->questionIDs.last())
            viewer->BekijkVraag(bank->questionIDs[0]);
        viewer->btNext_Click();
    }
    closeWindow("frmBekijkVraag");
}

// A strip of 10,000 question panes (100 pixels apart, three in view) made and scrolled through: only the panes in
// view get widgets.
void BM_PaneStripOfTenThousandPanes(benchmark::State& state)
{
    // Each iteration builds the whole widget tree anew. window lives on the stack, and destroying
    // it removes all children.
    for (auto _ : state) {
        QWidget window;
        auto* mask = new QWidget(&window);
        // A 301-pixel view over a 100-pixel pitch shows three panes at once.
        mask->setGeometry(8, 16, 417, 301);
        auto* bar = new QScrollBar(&window);
        bar->setGeometry(425, 16, 17, 301);
        zv::PaneStrip::Geometry g;
        g.pitch = 100;
        g.tail = 1;
        g.smallChange = 100;
        g.largeChange = 300;
        g.glideStep = 10;
        auto* strip = new zv::PaneStrip(mask, bar, QStringLiteral("picVragen"), g, zv::PaneStrip::Panes::InView);
        // Captured by reference by the bind function and alive for the whole iteration.
        QList<bool> ticked(QuestionCount, true);
        strip->setPaneFactory(
            [](QWidget* parent) {
                auto* pane = new QWidget(parent);
                pane->resize(417, 101);
                new QLabel(pane);
                new QCheckBox(QStringLiteral("Geselecteerd"), pane);
                return pane;
            },
            [&ticked](QWidget* pane, int i) {
                pane->findChild<QLabel*>()->setText(QStringLiteral("Vraagtekst %1").arg(i + 1));
                pane->findChild<QCheckBox*>()->setChecked(ticked[i]);
            });
        window.show();
        strip->setCount(QuestionCount);
        for (int k = 0; k < 100; ++k)
            strip->setValue(strip->value() + 300); // a hundred pages down
        // Ends at pane 9997, where the last three panes fill the view.
        strip->scrollToPane(QuestionCount - 3);
        // A 301-pixel view can straddle four panes: with its top at 50 it covers parts of panes 0
        // to 3. More than four bound panes means panes out of view kept their widgets.
        if (strip->boundPanes().size() > 4)
            state.SkipWithError("more panes than in view have widgets");
    }
}

BENCHMARK(BM_OpenBankWithCaches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryQuestion)->Unit(benchmark::kMillisecond);
// Each raw floor is registered right after its store counterpart.
BENCHMARK(BM_ReadEveryQuestionRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadQuestionOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadQuestionOneByOneRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveChangedQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePageOf100Questions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditorOnAQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewerOnAQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerStepsToTheNextQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneStripOfTenThousandPanes)->Unit(benchmark::kMillisecond);

// The console output, and at the end each measured operation beside its raw floor with their ratio (of the
// median when the run has repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Failed runs are left out of the table but still reach the console below.
            if (run.error_occurred)
                continue;
            // Only plain runs and the median aggregate are kept. A median replaces any plain
            // figures and is never replaced by a later plain run. With five repetitions, the plain
            // runs overwrite one another until the median arrives. Without repetitions, the last
            // plain run stays.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            Figures& f = m_figures[run.run_name.function_name];
            if (median || !f.median) {
                const double unit = unitSeconds(run.time_unit);
                // The adjusted times are in the run's display unit and are stored in seconds.
                f = {run.GetAdjustedRealTime() * unit, run.GetAdjustedCPUTime() * unit, median};
            }
        }
        // The normal console output is still printed for every run.
        ConsoleReporter::ReportRuns(runs);
    }

    void printTable() const
    {
        struct Row {
            const char* label;
            const char* name;
            const char* floor;
        };
        const Row rows[] = {
            {"read every question with items and links (getQuestions, all IDs)", "BM_ReadEveryQuestion",
             "BM_ReadEveryQuestionRaw"},
            {"GetQuestion one by one (each)", "BM_ReadQuestionOneByOne", "BM_ReadQuestionOneByOneRaw"},
            {"open a bank with its caches and the profile", "BM_OpenBankWithCaches", nullptr},
            {"save a changed question", "BM_SaveChangedQuestion", nullptr},
            {"save a new question", "BM_SaveNewQuestion", nullptr},
            {"write a page of 100 questions", "BM_WritePageOf100Questions", nullptr},
        };
        std::printf("\n%-68s %12s %12s %12s %12s %7s\n", "operation (CPU time; wall in brackets)", "now", "(wall)",
                    "raw engine", "(wall)", "ratio");
        for (const Row& row : rows) {
            const auto it = m_figures.find(row.name);
            if (it == m_figures.end())
                continue;
            // Rows without a floor, and rows whose floor was filtered out of the run, print only
            // the store figures and no ratio.
            const auto floor = row.floor ? m_figures.find(row.floor) : m_figures.end();
            std::printf("%-68s %12s %12s", row.label, format(it->second.cpu).c_str(), format(it->second.real).c_str());
            if (floor != m_figures.end())
                std::printf(" %12s %12s %6.2fx", format(floor->second.cpu).c_str(), format(floor->second.real).c_str(),
                            it->second.cpu / floor->second.cpu);
            std::printf("\n");
        }
    }

private:
    struct Figures {
        double real = 0; // seconds per iteration
        double cpu = 0;
        bool median = false;
    };

    static double unitSeconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        default:
            // Seconds and any other unit count as seconds.
            return 1.0;
        }
    }

    static std::string format(double seconds)
    {
        char text[32];
        // Times from 1 ms upward print in ms, e.g. 0.0025 s as "2.5 ms", and smaller ones in us,
        // e.g. 0.00004 s as "40.0 us".
        if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        return text;
    }

    // Keyed by the benchmark's function name, which all repetitions of one benchmark share.
    std::map<std::string, Figures> m_figures;
};

} // namespace

int main(int argc, char** argv)
{
    ZvBenchRun run(argc, argv);
    bank = &run.bank;
    if (!run.built)
        return 1;
    // Opened on the bank file only after the build has committed, so it reads the finished bank
    // beside the store's connection.
    raw::Engine engine;
    raw::engine = &engine;
    for (qint32 id : bank->questionIDs)
        raw::ids.push_back(id);
    // The comparison runs before any window exists. A mismatch or a failed open ends the program
    // without benchmarks.
    if (!engine.open(bank->path) || !raw::readsTheSameRows())
        return 1;
    plat::MdiMainWindow main(QStringLiteral("frmZV"));
    main.resize(1200, 900);
    main.show();
    common::registerSharedWindows();
    zv::registerBankWindows({});
    // The benchmark library is initialised only after the windows are set up. The custom reporter
    // then collects the figures that printTable prints once all benchmarks have run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    // Loaded windows are reset before the bank is closed. The main window and the raw engine go at
    // the end of main.
    plat::windows().reset();
    zv::CloseDatabase();
    return 0;
}
