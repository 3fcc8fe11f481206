#pragma once

// Shows the wait cursor over the application for as long as it exists.

namespace cleavora {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace cleavora
