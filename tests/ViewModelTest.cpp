/*
 * Tests the view model that holds a release's text, its lines, its enzymes, an export location and
 * a status, and announces changes to subscribers. The order is checked: each subscriber is called
 * before a new value is stored, so it reads the old state, while the status changes without any
 * announcement. Teardown is tested with a scripted main thread and with MainThreadQueue. A
 * shared_ptr token captured by the report sink shows through its use count whether the model's
 * services are still held. When the last reference goes on another thread, the release is posted
 * to the main thread. MainThreadQueue's own test checks that runPending runs only the work already
 * queued when it is called.
 */
#include "REBaseViewModel.h"
#include "platform/MainThread.h"
#include "rebase/EMBLReading.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cleavora {
namespace {

// Builds an enzyme with only the acronym set, enough for the model to hold something worth
// releasing.
REEnzyme enzymeNamed(std::string acronym) {
    REEnzyme enzyme;
    enzyme.acronym = std::move(acronym);
    return enzyme;
}

TEST(ViewModel, StartsFromTheInitialValues) {
    const REBaseViewModel model;
    EXPECT_EQ(model.content(), "");
    EXPECT_TRUE(model.lines().empty());
    EXPECT_TRUE(model.reEnzymes().empty());
    EXPECT_FALSE(model.exportedLocation());
    EXPECT_EQ(model.status(), "Choose a text REBase file to import and convert!");
}

// The subscriber records the state it can see, and the expected list shows it always sees the
// value before the assignment; the five setters give five entries, and the second identical
// setExportedLocation sees "/out" already stored by the first.
TEST(ViewModel, AnnouncesEveryAssignmentBeforeStoringIt) {
    REBaseViewModel model;
    std::vector<std::string> seen;
    const auto id = model.subscribe([&] {
        seen.push_back(std::string(model.content()) + "|" + std::to_string(model.lines().size()) +
                       "|" + std::to_string(model.reEnzymes().size()) + "|" +
                       model.exportedLocation().value_or("none"));
    });

    model.setContent("AB");
    model.setLines(createLines(model.content()));
    model.setREEnzymes({REEnzyme{}});
    model.setExportedLocation("/out");
    model.setExportedLocation("/out");

    const std::vector<std::string> expected{"|0|0|none", "AB|0|0|none", "AB|1|0|none",
                                            "AB|1|1|none", "AB|1|1|/out"};
    EXPECT_EQ(seen, expected);
    model.unsubscribe(id);
}

// Setting a value equal to the current one still announces, while setStatus never does; after
// unsubscribe only the remaining subscriber keeps counting.
TEST(ViewModel, AnUnchangedValueStillAnnouncesAndStatusAnnouncesNothing) {
    REBaseViewModel model;
    int first = 0;
    int second = 0;
    static_cast<void>(model.subscribe([&] { ++first; }));
    const auto secondId = model.subscribe([&] { ++second; });

    model.setREEnzymes(model.reEnzymes());
    model.setContent(std::string(model.content()));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);

    model.setStatus("changed");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(model.status(), "changed");

    model.unsubscribe(secondId);
    model.setLines({});
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
}

// The lines are views into the content; because subscribers run before the new content is stored,
// the old content must still be alive when they read the old lines, once for setContent and once
// for setLines.
TEST(ViewModel, OldLinesStayReadableWhileTheContentIsReplaced) {
    REBaseViewModel model;
    model.setContent("first line");
    model.setLines(createLines(model.content()));
    std::vector<std::string> seenLines;
    static_cast<void>(model.subscribe([&] {
        for (const auto line : model.lines())
            seenLines.emplace_back(line);
    }));

    model.setContent(std::string(64, 'x'));
    model.setLines({});
    EXPECT_EQ(seenLines, (std::vector<std::string>{"first line", "first line"}));
}

// A main thread whose identity the test decides.
class ScriptedMainThread final : public MainThread {
public:
    // Tests flip this to make the model believe it runs on another thread.
    bool current = true;
    // Posted work is kept and not run, so a test can check that something was posted and run it
    // itself.
    std::vector<std::function<void()>> posted;
    bool isCurrent() const override { return current; }
    void post(std::function<void()> work) override { posted.push_back(std::move(work)); }
};

// A sink that keeps a token alive: the token's use count shows whether the object's parts are
// still held somewhere.
ViewModelServices servicesHolding(const std::shared_ptr<int>& token,
                                  std::shared_ptr<MainThread> mainThread) {
    // The report lambda holds a copy of the token, so a use count above 1 means these services,
    // and so the model's parts, are still held somewhere.
    return {.files = std::make_shared<LocalFileServices>(),
            .report = [token](const Report&) {},
            .mainThread = std::move(mainThread)};
}

TEST(ViewModelTeardown, ReleasedOnTheMainThreadReleasesAtOnce) {
    const auto mainThread = std::make_shared<ScriptedMainThread>();
    const auto token = std::make_shared<int>();
    auto model = std::make_unique<REBaseViewModel>(servicesHolding(token, mainThread));
    model->setREEnzymes({enzymeNamed("EcoRI")});

    model.reset();
    // Destroyed on the main thread, everything goes at once: only the test's own token reference
    // remains and nothing was posted.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(mainThread->posted.empty());
}

TEST(ViewModelTeardown, ReleasedOnAnotherThreadPostsTheReleaseToTheMainThread) {
    const auto mainThread = std::make_shared<MainThreadQueue>();
    const auto token = std::make_shared<int>();
    auto model = std::make_unique<REBaseViewModel>(servicesHolding(token, mainThread));
    model->setREEnzymes({enzymeNamed("EcoRI")});

    // MainThreadQueue counts the thread that created it as current, so resetting on a new thread
    // must hand the release back to the queue.
    std::thread([&] { model.reset(); }).join();
    EXPECT_EQ(token.use_count(), 2) << "released on the releasing thread";
    // Exactly one posted job does the release, after which only the test holds the token.
    EXPECT_EQ(mainThread->runPending(), 1U);
    EXPECT_EQ(token.use_count(), 1);
}

// Content whose release records the thread it ran on.
SharedText contentWitnessing(std::thread::id& releasedOn) {
    // Non-copyable, so exactly one Witness exists and its destructor marks the one moment the
    // content's owner is freed.
    class Witness {
    public:
        explicit Witness(std::thread::id& releasedOn) : releasedOn_(releasedOn) {}
        Witness(const Witness&) = delete;
        Witness& operator=(const Witness&) = delete;
        ~Witness() { releasedOn_ = std::this_thread::get_id(); }

    private:
        std::thread::id& releasedOn_;
    };
    // The text is paired with an owner whose destruction records the thread.
    return {"text", std::make_shared<Witness>(releasedOn)};
}

TEST(ViewModelTeardown, WithoutAGivenMainThreadTheCreatingThreadReleasesWhatAnotherThreadLetGo) {
    std::thread::id releasedOn;
    auto model = std::make_unique<REBaseViewModel>();
    model->setContent(contentWitnessing(releasedOn));

    std::thread([&] { model.reset(); }).join();
    // The default-constructed id means the destructor has not run yet.
    EXPECT_EQ(releasedOn, std::thread::id()) << "released on the releasing thread";
    // With no main thread given, the model uses the queue of the thread that created it, so
    // draining that queue here runs the release.
    MainThreadQueue::ofThisThread()->runPending();
    EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

TEST(ViewModelTeardownDeathTest, ThePostedReleaseInsistsOnTheMainThread) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is an assertion";
#else
    const auto mainThread = std::make_shared<ScriptedMainThread>();
    auto model = std::make_unique<REBaseViewModel>(ViewModelServices{.mainThread = mainThread});
    // The scripted thread is made non-current only after construction, so the reset posts the
    // release and running it then trips the assertion whose text mentions isCurrent.
    mainThread->current = false;
    model.reset();
    ASSERT_EQ(mainThread->posted.size(), 1U);
    EXPECT_DEATH(mainThread->posted.front()(), "isCurrent");
#endif
}

TEST(MainThreadQueue, RunsWhatWasPostedSoFarIncludingPostsFromOtherThreads) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(3); });
    });
    std::thread([&] { queue.post([&] { ran.push_back(2); }); }).join();

    // isCurrent holds only on the thread that created the queue; the async task runs on another
    // thread and sees false.
    EXPECT_TRUE(queue.isCurrent());
    EXPECT_FALSE(std::async(std::launch::async, [&] { return queue.isCurrent(); }).get());
    // runPending runs only what was queued when it began: jobs 1 and 2, including the one posted
    // from another thread. Job 3, posted by job 1 during the run, waits for the next call.
    EXPECT_EQ(queue.runPending(), 2U);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.runPending(), 1U);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace cleavora
