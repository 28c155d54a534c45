#include "frame/frame_errors.h"

#include "resources/string_table.h"

void RaiseFrameError(FrameError code) {
  // A kind without a window is met only through a data file of that kind,
  // and the user is told what any unopenable file gives.
  switch (code) {
  case FrameError::UnsupportedDataFile:
  case FrameError::KindNotAvailable:
    throw EFrameException(static_cast<int>(code), LoadStr(Sid::SUnsupportedDataFile));
  }
  throw EFrameException(static_cast<int>(code), LoadStr(Sid::SUnknownError));
}
