#pragma once

#include <QString>
#include <exception>
#include <string>

// The layer's failures. Every failure the program can meet is a RuntimeException, so one
// catch at each event dispatch keeps exceptions from crossing Qt's event loop.
class RuntimeException : public std::exception {
 public:
  explicit RuntimeException(QString message = {}, int errorNumber = 0);

  const QString& Message() const { return message_; }
  int ErrorNumber() const { return errorNumber_; }
  // The class name shown when the exception is reported.
  virtual QString ClassName() const { return QStringLiteral("RuntimeException"); }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  QString message_;
  int errorNumber_;
  std::string what_;
};

#define KELVARIN_DECLARE_EXCEPTION(Name)                                 \
  class Name : public RuntimeException {                                 \
   public:                                                               \
    using RuntimeException::RuntimeException;                            \
    QString ClassName() const override { return QStringLiteral(#Name); } \
  };

// A required object is absent.
KELVARIN_DECLARE_EXCEPTION(NilObjectException)
// Reading or listing a file or folder failed.
KELVARIN_DECLARE_EXCEPTION(IOException)
// A value lies outside the range an operation accepts.
KELVARIN_DECLARE_EXCEPTION(OutOfBoundsException)
// A name (and index) that nothing is registered under.
KELVARIN_DECLARE_EXCEPTION(KeyNotFoundException)
// An object is not of the class the caller expects.
KELVARIN_DECLARE_EXCEPTION(IllegalCastException)
// A picture's pixels could not be decoded.
KELVARIN_DECLARE_EXCEPTION(UnsupportedFormatException)

#undef KELVARIN_DECLARE_EXCEPTION
