#pragma once
// The one error type of the picture decoders: its message says what is wrong with the data.
#include <stdexcept>
#include <string>

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
