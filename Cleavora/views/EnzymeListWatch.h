#pragma once

// Learns from a converter state's change notices whether its enzyme list was replaced, so that a
// view built from the list rebuilds only then, and keeps what the user set on it otherwise.

#include "REBaseViewModel.h"

namespace cleavora {

class EnzymeListWatch {
public:
    explicit EnzymeListWatch(REBaseViewModel& viewModel);
    ~EnzymeListWatch();
    EnzymeListWatch(const EnzymeListWatch&) = delete;
    EnzymeListWatch& operator=(const EnzymeListWatch&) = delete;

    // Whether the list was replaced since the last call; true on the first.
    [[nodiscard]] bool takeReplaced();
    // Whether the list was replaced since the last takeReplaced(), without taking it.
    [[nodiscard]] bool replacedSinceTaken() const { return replaced_; }

private:
    REBaseViewModel& viewModel_;
    REBaseViewModel::SubscriptionId subscription_;
    bool replaced_ = true;
};

} // namespace cleavora
