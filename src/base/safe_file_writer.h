// Writing a file so that a failure leaves the old one whole, whatever the name leads to: a symbolic
// link, a device, a FIFO, a file with other hard links, a folder that takes no new files. The report
// file, the sweep's table and the netlist are all written through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Writes `bytes` as they are through a temporary file in the file's folder that replaces the old one
// only when complete, so a failed write leaves the old file whole; a symbolic link is followed and
// stays. A device or a FIFO is written as it is, a FIFO only when it has a reader. A file with other
// hard links, or in a folder that takes no new files, is rewritten in place, which a failure part-way
// leaves cut short. A file size limit or a FIFO whose reader has gone fails the write rather than
// ending the program. PlatformError "Cannot create file PATH" (the absolute name) when it cannot, also
// for a folder.
void writeFileBytes(const std::string& path, const std::string& bytes);

// The same writing with the bytes given piece by piece, so that a long text need never be whole in
// memory: the pieces go to the temporary file, which replaces the old file only at commit(). A writer
// that goes without commit() (a save stopped) or whose write failed removes its temporary file and
// leaves the old file byte for byte. A file that writeFileBytes rewrites in place takes the pieces in a
// nameless file of the temporary folder until commit() copies them in, so that a stop leaves it whole
// too (a failure of that copy leaves it cut short). A device or a FIFO takes each piece as it comes.
// Each call throws PlatformError "Cannot create file PATH", the constructor when the name can take no
// bytes; a writer that threw takes no more. One thread at a time.
class StreamedFileWriter {
public:
    explicit StreamedFileWriter(const std::string& path);
    ~StreamedFileWriter();
    StreamedFileWriter(const StreamedFileWriter&) = delete;
    StreamedFileWriter& operator=(const StreamedFileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    struct Stream;
    std::string target_; // absolute, as the message names it
    std::unique_ptr<Stream> stream_;
};

// The absolute, normalised name of `path` as a message names the file: the working folder for "".
std::string absoluteFileName(const std::string& path);
