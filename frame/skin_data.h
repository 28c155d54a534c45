#pragma once
// The skin engine: a skin file (".skn") holds a Qt style sheet that is laid
// over the whole program while the skin is active.

#include <QColor>
#include <QString>

class TSkinData {
public:
  // The skin file to use when the skin is switched on.
  QString SkinFile;

  bool Active() const { return active_; }
  // Switching on reads SkinFile and applies its style sheet; a file that
  // cannot be read leaves the skin off.
  void SetActive(bool active);
  // The background colour the skin gives windows (its first background
  // colour), or an invalid colour without an active skin.
  QColor BackgroundColor() const { return active_ ? color_ : QColor(); }

private:
  bool active_ = false;
  QColor color_;
};

// The program's skin engine; it exists for the whole run.
TSkinData &SkinData();

// A skin path as the settings keep it (".\skins\", with backslashes and
// relative to the program's folder) made into a folder of this system,
// ending in "/".
QString SkinFolder(const QString &storedPath);
