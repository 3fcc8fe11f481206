#include "REBaseViewModel.h"

#include <cassert>

namespace cleavora {

struct REBaseViewModel::Properties {
    // Shared, so that the text the current lines slice outlives a new content until the new lines
    // are stored: a subscriber may read the old lines while the import replaces them.
    SharedText content;
    SharedText linesText;
    LineList lines;
    std::vector<REEnzyme> reEnzymes;
    std::optional<std::string> exportedLocation;
    std::string status{initialStatus};
    ReleaseFacts release;
};

REBaseViewModel::REBaseViewModel(ViewModelServices services)
    : services_(std::move(services)), properties_(std::make_unique<Properties>()) {
    if (!services_.mainThread)
        services_.mainThread = MainThreadQueue::ofThisThread();
}

REBaseViewModel::~REBaseViewModel() {
    if (services_.mainThread->isCurrent())
        return;
    // The properties belong to the main thread, and so may what the shell handed in (sink, file
    // layer, subscribers): hand their release to it.
    struct MainThreadOwned {
        std::unique_ptr<Properties> properties;
        ReportSink report;
        std::shared_ptr<FileServices> files;
        std::vector<std::pair<SubscriptionId, std::function<void(Property)>>> subscribers;
        // Set only when the handover failed: the parts then outlive the process's use of them
        // rather than being released on this thread.
        std::shared_ptr<MainThreadOwned> keptAlive;
    };
    std::shared_ptr<MainThreadOwned> released;
    try {
        // Allocated before anything moves, so that running out of memory here leaves every part
        // where it was.
        released = std::make_shared<MainThreadOwned>();
        released->properties = std::move(properties_);
        released->report = std::move(services_.report);
        released->files = std::move(services_.files);
        released->subscribers = std::move(subscribers_);
        std::weak_ptr<MainThread> mainThread = services_.mainThread;
        services_.mainThread->post([released, mainThread]() mutable {
            [[maybe_unused]] const auto thread = mainThread.lock();
            assert(!thread || thread->isCurrent());
            released.reset();
        });
    } catch (...) {
        // Out of memory (or a failing lock) on the way: nothing may be released here.
        if (released)
            released->keptAlive = released;
        else
            static_cast<void>(properties_.release());
    }
}

REBaseViewModel::SubscriptionId
REBaseViewModel::subscribe(std::function<void(Property)> objectWillChange) {
    subscribers_.emplace_back(nextSubscription_, std::move(objectWillChange));
    return nextSubscription_++;
}

REBaseViewModel::SubscriptionId REBaseViewModel::subscribe(std::function<void()> objectWillChange) {
    return subscribe(
        [objectWillChange = std::move(objectWillChange)](Property) { objectWillChange(); });
}

void REBaseViewModel::unsubscribe(SubscriptionId id) {
    std::erase_if(subscribers_, [id](const auto& subscriber) { return subscriber.first == id; });
}

std::string_view REBaseViewModel::content() const {
    return properties_->content;
}
const LineList& REBaseViewModel::lines() const {
    return properties_->lines;
}
const std::vector<REEnzyme>& REBaseViewModel::reEnzymes() const {
    return properties_->reEnzymes;
}
const std::optional<std::string>& REBaseViewModel::exportedLocation() const {
    return properties_->exportedLocation;
}
const std::string& REBaseViewModel::status() const {
    return properties_->status;
}

const ReleaseFacts& REBaseViewModel::release() const {
    return properties_->release;
}

void REBaseViewModel::setRelease(ReleaseFacts value) {
    announce(Property::release);
    properties_->release = std::move(value);
}

void REBaseViewModel::setContent(SharedText value) {
    announce(Property::content);
    properties_->content = std::move(value);
}

void REBaseViewModel::setLines(LineList value) {
    announce(Property::lines);
    properties_->lines = std::move(value);
    properties_->linesText = properties_->content;
}

void REBaseViewModel::setREEnzymes(std::vector<REEnzyme> value) {
    announce(Property::reEnzymes);
    properties_->reEnzymes = std::move(value);
}

void REBaseViewModel::setExportedLocation(std::string value) {
    announce(Property::exportedLocation);
    properties_->exportedLocation = std::move(value);
}

void REBaseViewModel::setStatus(std::string value) {
    properties_->status = std::move(value);
}

const ReportSink& REBaseViewModel::report() const {
    return services_.report;
}

void REBaseViewModel::announce(Property property) {
    // A copy: a subscriber may subscribe or unsubscribe from inside its callback.
    const auto subscribers = subscribers_;
    for (const auto& subscriber : subscribers)
        subscriber.second(property);
}

} // namespace cleavora
