/*
 * Subscribes to the view model for this object's lifetime and raises a flag that takeReplaced()
 * reads and lowers.
 */
#include "EnzymeListWatch.h"

#include <utility>

namespace cleavora {

EnzymeListWatch::EnzymeListWatch(REBaseViewModel& viewModel)
    : viewModel_(viewModel),
      subscription_(viewModel.subscribe([this](REBaseViewModel::Property property) {
          // Stays true across notices about other properties until takeReplaced() lowers it.
          replaced_ = replaced_ || property == REBaseViewModel::Property::reEnzymes;
      })) {}

EnzymeListWatch::~EnzymeListWatch() {
    viewModel_.unsubscribe(subscription_);
}

bool EnzymeListWatch::takeReplaced() {
    return std::exchange(replaced_, false);
}

} // namespace cleavora
