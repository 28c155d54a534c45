#pragma once
// The hourglass of long operations. Construct one on the stack: the cursor
// before it comes back when the scope ends, also when an exception leaves
// it. Nested wait cursors restore in order.

namespace platform {

class TWaitCursor {
public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor &) = delete;
  TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace platform
