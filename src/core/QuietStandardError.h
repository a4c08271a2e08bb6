#pragma once

// Sends what is written to the process's standard error to nowhere for as
// long as it lives. Image decoders print their own diagnostics there
// ("libpng error: IDAT: CRC error") before the loader reports the broken
// picture in words of its own; the raw line would only puzzle the user and
// break the tool's one-line messages. With TAVRELLE_VERBOSE set nothing is
// silenced.
class TQuietStandardError
{
public:
    TQuietStandardError();
    ~TQuietStandardError();
    TQuietStandardError(const TQuietStandardError &) = delete;
    TQuietStandardError &operator=(const TQuietStandardError &) = delete;

private:
    int m_saved = -1; // the original descriptor, while silenced
};
