#include "REBaseViewModel.h"

namespace cleavora {

struct REBaseViewModel::Properties {
    std::string content;
    std::vector<std::string_view> lines;
    std::vector<REEnzyme> reEnzymes;
    std::string exportedLocation{initialExportedLocation};
    std::string status{initialStatus};
};

REBaseViewModel::REBaseViewModel(ViewModelServices services)
    : services_(std::move(services)), properties_(std::make_unique<Properties>()) {}
REBaseViewModel::~REBaseViewModel() = default;

REBaseViewModel::SubscriptionId REBaseViewModel::subscribe(std::function<void()> callback) {
    subscribers_.emplace_back(nextSubscription_, std::move(callback));
    return nextSubscription_++;
}
void REBaseViewModel::unsubscribe(SubscriptionId) {}
const std::string& REBaseViewModel::content() const { return properties_->content; }
const std::vector<std::string_view>& REBaseViewModel::lines() const { return properties_->lines; }
const std::vector<REEnzyme>& REBaseViewModel::reEnzymes() const { return properties_->reEnzymes; }
const std::string& REBaseViewModel::exportedLocation() const {
    return properties_->exportedLocation;
}
const std::string& REBaseViewModel::status() const { return properties_->status; }
void REBaseViewModel::setContent(std::string value) { properties_->content = std::move(value); }
void REBaseViewModel::setLines(std::vector<std::string_view> value) {
    properties_->lines = std::move(value);
}
void REBaseViewModel::setREEnzymes(std::vector<REEnzyme> value) {
    properties_->reEnzymes = std::move(value);
}
void REBaseViewModel::setExportedLocation(std::string value) {
    properties_->exportedLocation = std::move(value);
}
void REBaseViewModel::setStatus(std::string value) { properties_->status = std::move(value); }
const ReportSink& REBaseViewModel::report() const { return services_.report; }
void REBaseViewModel::setReport(ReportSink report) { services_.report = std::move(report); }
void REBaseViewModel::announce() {}

} // namespace cleavora
