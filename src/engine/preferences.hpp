#pragma once
// Key-value preference store (to be completed).

namespace fm {

class DataFolder;
class Log;

class Preferences {
public:
    Preferences(DataFolder& data, Log& log) : data_(&data), log_(&log) {}
    void load() {}

private:
    DataFolder* data_;
    Log* log_;
};

}  // namespace fm
