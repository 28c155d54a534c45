#pragma once
// Errors of the application frame (launching windows, dispatching files).

#include "engine/app_exception.h"

enum class FrameError : int {
  UnsupportedDataFile = 1, // unknown extension, or the window could not open the file
  KindNotAvailable = 2,    // no window of that kind exists in this build
};

class EFrameException : public EAppException {
public:
  using EAppException::EAppException;
};

[[noreturn]] void RaiseFrameError(FrameError code);
