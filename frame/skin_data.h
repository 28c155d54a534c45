#pragma once
// The skin engine: a skin file (".skn") holds a Qt style sheet that is laid
// over the whole program while the skin is active.

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

class TSkinData {
public:
  // The skin file to use when the skin is switched on.
  QString SkinFile;

  bool Active() const { return active_; }
  // Switching on reads SkinFile and applies its style sheet; a file that
  // cannot be read or that SkinFileRefusal refuses leaves the skin off.
  void SetActive(bool active);
  // The background colour the skin gives windows (its first background
  // colour), or an invalid colour without an active skin.
  QColor BackgroundColor() const { return active_ ? color_ : QColor(); }

private:
  bool active_ = false;
  QColor color_;
};

// A skin file is read only up to this size; a larger one is no skin.
constexpr qint64 kMaxSkinSize = 1024 * 1024;

// Why the file may not be read as a skin, or nothing: a skin is a ".skn"
// file whose path does not climb out of its folder ("..") and that is no
// larger than kMaxSkinSize. The reason reads as the end of a sentence.
std::optional<QString> SkinFileRefusal(const QString &fileName);

// The program's skin engine; it exists for the whole run.
TSkinData &SkinData();

// A skin path as the settings keep it (".\skins\", with backslashes and
// relative to the program's folder) made into a folder of this system,
// ending in "/".
QString SkinFolder(const QString &storedPath);
