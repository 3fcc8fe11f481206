// The converter state let go of on a worker thread while the application runs: its properties are
// released later, on the thread of the event loop.

#include "QtMainThread.h"
#include "REBaseViewModel.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

using namespace cleavora;

namespace {

// Content whose release records the thread it ran on.
SharedText contentWitnessing(std::atomic<QThread*>& releasedOn) {
    class Witness {
    public:
        explicit Witness(std::atomic<QThread*>& releasedOn) : releasedOn_(releasedOn) {}
        Witness(const Witness&) = delete;
        Witness& operator=(const Witness&) = delete;
        ~Witness() { releasedOn_ = QThread::currentThread(); }

    private:
        std::atomic<QThread*>& releasedOn_;
    };
    return {"text", std::make_shared<Witness>(releasedOn)};
}

} // namespace

class TeardownTest : public QObject {
    Q_OBJECT

private slots:
    void releasedOnAWorkerThreadReleasesItsPropertiesOnTheEventLoop() {
        std::atomic<QThread*> releasedOn = nullptr;
        auto model = std::make_unique<REBaseViewModel>(
            ViewModelServices{.mainThread = std::make_shared<QtMainThread>()});
        model->setContent(contentWitnessing(releasedOn));

        std::thread([&] { model.reset(); }).join();
        QVERIFY(releasedOn == nullptr);

        QTRY_VERIFY(releasedOn != nullptr);
        QCOMPARE(releasedOn.load(), QCoreApplication::instance()->thread());
    }

    void releasedOnTheEventLoopReleasesAtOnce() {
        std::atomic<QThread*> releasedOn = nullptr;
        auto model = std::make_unique<REBaseViewModel>(
            ViewModelServices{.mainThread = std::make_shared<QtMainThread>()});
        model->setContent(contentWitnessing(releasedOn));

        model.reset();
        QCOMPARE(releasedOn.load(), QThread::currentThread());
    }
};

QTEST_MAIN(TeardownTest)
#include "TeardownTest.moc"
