/*
 * Builds the base exception, caching the message's UTF-8 copy for what().
 */
#include "framework/Exceptions.h"

RuntimeException::RuntimeException(QString message, int errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber), what_(message_.toStdString()) {}
