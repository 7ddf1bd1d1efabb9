// SPDX-License-Identifier: MIT
// Internal to the parallel file conversion: the chunks converted side by side and
// written in order.
#pragma once

#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>

#include "projection/detail/Chunk.h"
#include "projection/detail/OutputFile.h"
#include "system/detail/WorkerSignals.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace geoconv::file {

// Threads of a parallel conversion at most, whatever the caller asks for.
constexpr unsigned kMaxJobs = 256;
// Bytes of lines per chunk of the parallel conversion, unless the caller says.
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
// Chunks in flight per thread: read ahead, being converted, converted and waiting to
// be written in order.
constexpr std::size_t kChunksPerThread = 2;

// The chunks of a parallel conversion through a window of a fixed count of chunks: the
// thread that reads fills and submits them in order, worker threads convert them, a
// writer thread writes them in order (the calling thread when the output is no regular
// file, or no thread could be started). With a report each chunk is told on the calling
// thread before it is written, and the input is read on a thread of its own when one
// can be started (separateReader; the calling thread reads otherwise); the progress
// fractions are told on the calling thread too. A worker or the writer that fails
// (std::bad_alloc for a long line's output) stops the pipeline: what waits for it on
// the calling thread or the reader throws that failure, and no chunk is written after it.
class ChunkPipeline {
public:
    // What the calling thread does with the chunks, in order: tell a chunk's events
    // (false stops the conversion), and the progress once the input up to a byte is
    // written. filter: with a report that has a tuple filter, makes one for a thread
    // (called on the calling thread before the workers start).
    struct Steps {
        std::function<bool(const Chunk&)> tell;  // with a report only
        std::function<void(unsigned long long)> progress;
        std::function<std::unique_ptr<CFileConversionReport::CTupleFilter>()> filter;
        // A chunk's converter of another kind of file (a table of points), called on the
        // workers with a thread's own copy of the object; the data file's lines without.
        std::function<void(CProjection&, Chunk&)> convert;
    };

    ChunkPipeline(std::size_t window, unsigned threads, bool fixedDecimals, OutputFile& out, bool writer, Steps steps)
        : m_chunks(window), m_report(static_cast<bool>(steps.tell)), m_fixedDecimals(fixedDecimals), m_out(out),
          m_steps(std::move(steps))
    {
        // One filter for each worker, and one for this thread when no worker starts.
        if (m_report && m_steps.filter)
            for (unsigned t = 0; t <= threads; ++t) m_filters.push_back(m_steps.filter());
        m_workers.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) {
            try {
                m_workers.emplace_back([this, t] { Work(Filter(t)); });
            } catch (const std::exception&) {
                break;  // the threads started do the work
            }
        }
        if (writer) {
            try {
                m_writer = std::thread([this] { WriteInOrder(); });
            } catch (const std::exception&) {
                // this thread writes
            }
        }
    }

    ~ChunkPipeline()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_work.notify_all();
        m_writable.notify_all();
        m_freed.notify_all();
        for (std::thread& t : m_workers) t.join();
        if (m_writer.joinable()) m_writer.join();
    }

    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // Fills the chunks in order with fill(chunk), which returns false once it filled the
    // chunk after the file's last line; converts them and writes them in order. false
    // when the report stopped the conversion. separateReader: fill on a thread of its own
    // when one can be started, so that the calling thread tells the report meanwhile;
    // else on the calling thread. What fill throws reaches the caller, the reader joined.
    template <class Fill>
    bool Run(Fill fill, bool separateReader)
    {
        const auto readAll = [&]() {
            for (;;) {
                Chunk* const chunk = Free();
                if (chunk == nullptr) return false;  // stopped by the report
                const bool more = fill(*chunk);
                Submit();
                if (!more) return true;
            }
        };
        std::thread readerThread;
        std::exception_ptr readerFailure;
        if (separateReader) {
            SetSeparateReader(true);
            try {
                readerThread = std::thread([&]() {
                    geoconv::detail::BlockEndingSignalsInWorker();
                    try {
                        readAll();
                    } catch (...) {
                        readerFailure = std::current_exception();
                    }
                    ReaderDone();
                });
            } catch (const std::exception&) {
                SetSeparateReader(false);  // this thread reads
            }
        }
        bool completed = false;
        if (readerThread.joinable()) {
            // The reader is stopped and joined however this thread leaves.
            struct Join {
                ChunkPipeline& pipeline;
                std::thread& thread;
                ~Join()
                {
                    pipeline.StopReading();
                    thread.join();
                }
            } join{*this, readerThread};
            completed = Drain();
        } else {
            completed = readAll() && Drain();
        }
        if (readerFailure) std::rethrow_exception(readerFailure);
        return completed;
    }

    // Whether a write failed (after Drain).
    bool WriteFailed()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_writeFailed;
    }

    // After the report stopped the conversion: writes the chunks told before the stop,
    // which the output is to hold.
    void WriteReleased()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_written < m_released) {
            if (m_failure) std::rethrow_exception(m_failure);
            if (m_writer.joinable()) {
                m_ready.wait(lock);
                continue;
            }
            lock.unlock();
            WriteChunk(Slot(m_written));
            lock.lock();
            Written(Slot(m_written));
        }
    }

private:
    // The chunk to fill next, once a written chunk makes room for it; null when the
    // report stopped the conversion.
    Chunk* Free()
    {
        if (!m_separateReader) Await([this] { return m_filled - m_written < m_chunks.size(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_freed.wait(lock, [this] { return m_stopped || m_failure || m_filled - m_written < m_chunks.size(); });
        if (m_failure) std::rethrow_exception(m_failure);
        return m_stopped ? nullptr : &Slot(m_filled);
    }

    // The chunk that Free gave, filled: to be converted.
    void Submit()
    {
        if (m_workers.empty()) {  // no thread could be started
            Chunk& chunk = m_chunks[m_filled % m_chunks.size()];
            Own(m_own, m_ownSource, chunk);
            Convert(*m_own, chunk, m_filters.empty() ? nullptr : m_filters.back().get());
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_filled;
            Converted(chunk);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_filled;
        }
        m_work.notify_one();
    }

    // Writes every chunk submitted, in order; false when the report stopped. With a
    // separate reader, on the calling thread: once that thread called ReaderDone.
    bool Drain()
    {
        if (m_separateReader)
            Await([this] { return m_readerDone && m_written == m_filled; });
        else
            Await([this] { return m_written == m_filled; });
        return !m_stopped;
    }

    // Whether the chunks are filled on a thread of their own (separateReader): set
    // before that thread starts, and back when it cannot be started.
    void SetSeparateReader(bool separate)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_separateReader = separate;
    }

    // The separate reader submitted its last chunk, or gave up.
    void ReaderDone()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_readerDone = true;
        m_ready.notify_one();
    }

    // No more chunks to fill: Free gives null from now on.
    void StopReading()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_freed.notify_all();
    }

    Chunk& Slot(std::size_t index) noexcept { return m_chunks[index % m_chunks.size()]; }

    CFileConversionReport::CTupleFilter* Filter(unsigned thread) const noexcept
    {
        return thread < m_filters.size() ? m_filters[thread].get() : nullptr;
    }

    // Waits on the calling thread until done() (or a stop), telling the chunks converted
    // meanwhile, the progress, and writing when no writer thread runs.
    template <class Done>
    void Await(Done done)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_failure) std::rethrow_exception(m_failure);
            if (m_progressed != m_writtenConsumed && !m_stopped) {
                const unsigned long long consumed = m_writtenConsumed;
                lock.unlock();
                m_steps.progress(consumed);
                lock.lock();
                m_progressed = consumed;
                continue;
            }
            if (m_stopped || done()) return;
            if (m_report && m_released < m_filled && Slot(m_released).converted) {
                Chunk& chunk = Slot(m_released);
                lock.unlock();
                const bool go = m_steps.tell(chunk);
                lock.lock();
                if (!go) {
                    m_stopped = true;
                    m_freed.notify_all();
                    return;
                }
                ++m_released;
                m_writable.notify_one();
                continue;
            }
            if (!m_writer.joinable() && m_written < m_released) {
                lock.unlock();
                WriteChunk(Slot(m_written));
                lock.lock();
                Written(Slot(m_written));
                continue;
            }
            m_ready.wait(lock);
        }
    }

    // A chunk converted (the lock held): without a report the chunks converted in order
    // may be written; with one, the calling thread tells them first.
    void Converted(Chunk& chunk)
    {
        chunk.converted = true;
        if (m_report) {
            m_ready.notify_one();
            return;
        }
        const std::size_t released = m_released;
        while (m_released < m_filled && Slot(m_released).converted) ++m_released;
        if (m_released == released) return;
        if (m_writer.joinable())
            m_writable.notify_one();
        else
            m_ready.notify_one();
    }

    void WriteChunk(const Chunk& chunk)
    {
        if (!m_writeFailed && !chunk.output.empty() && !m_out.Write(chunk.output.data(), chunk.output.size()))
            m_writeFailed = true;  // no more writes, as OutputBuffer does
    }

    // A chunk written (the lock held): its place is free.
    void Written(Chunk& chunk)
    {
        chunk.converted = false;
        m_writtenConsumed = chunk.consumed;
        ++m_written;
        if (m_separateReader) m_freed.notify_one();
    }

    // A failure of a worker or the writer (the lock held): the pipeline stops, the
    // failure to be thrown where the calling thread or the reader waits.
    void Fail(std::exception_ptr failure)
    {
        if (!m_failure) m_failure = std::move(failure);
        m_work.notify_all();
        m_writable.notify_all();
        m_ready.notify_all();
        m_freed.notify_all();
    }

    void WriteInOrder()
    {
        geoconv::detail::BlockEndingSignalsInWorker();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_writable.wait(lock, [this] { return m_stopping || m_failure || m_written < m_released; });
            if (m_stopping || m_failure) return;
            Chunk& chunk = Slot(m_written);
            const bool failed = m_writeFailed;
            lock.unlock();
            bool ok = true;
            std::exception_ptr failure;
            try {
                ok = failed || chunk.output.empty() || m_out.Write(chunk.output.data(), chunk.output.size());
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) {
                Fail(failure);
                return;
            }
            if (!ok) m_writeFailed = true;
            Written(chunk);
            m_ready.notify_one();
        }
    }

    // A copy of the object as at the chunk's first line, of its own for this thread.
    // source keeps the original alive, so that its address names it.
    static void Own(std::unique_ptr<CProjection>& own, std::shared_ptr<const CProjection>& source, const Chunk& chunk)
    {
        if (own && source == chunk.projection) return;
        own = std::make_unique<CProjection>(*chunk.projection);
        source = chunk.projection;
    }

    void Convert(CProjection& projection, Chunk& chunk, CFileConversionReport::CTupleFilter* filter)
    {
        if (m_steps.convert)
            m_steps.convert(projection, chunk);
        else
            ConvertChunk(projection, chunk, m_report, filter, m_fixedDecimals);
    }

    void Work(CFileConversionReport::CTupleFilter* filter)
    {
        geoconv::detail::BlockEndingSignalsInWorker();
        std::unique_ptr<CProjection> own;
        std::shared_ptr<const CProjection> source;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_stopping || m_failure || m_taken < m_filled; });
            if (m_stopping || m_failure) return;  // what is left is not wanted
            Chunk& chunk = Slot(m_taken++);
            lock.unlock();
            std::exception_ptr failure;
            try {
                Own(own, source, chunk);
                Convert(*own, chunk, filter);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) {
                Fail(failure);
                return;
            }
            Converted(chunk);
        }
    }

    std::vector<Chunk> m_chunks;
    bool m_report;  // record the events, tell them
    bool m_fixedDecimals;
    OutputFile& m_out;
    Steps m_steps;
    std::vector<std::unique_ptr<CFileConversionReport::CTupleFilter>> m_filters;  // of the threads, in order
    std::vector<std::thread> m_workers;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_work;            // a chunk to convert, or stopping
    std::condition_variable m_writable;        // a chunk to write, or stopping
    std::condition_variable m_ready;           // for the calling thread: converted, written
    std::condition_variable m_freed;           // for a separate reader: written, or stopped
    std::size_t m_filled = 0;                  // chunks submitted
    std::size_t m_taken = 0;                   // chunks taken by a worker
    std::size_t m_released = 0;                // chunks that may be written (told)
    std::size_t m_written = 0;                 // chunks written
    unsigned long long m_writtenConsumed = 0;  // input bytes of the chunks written
    unsigned long long m_progressed = 0;       // as told to the progress
    bool m_writeFailed = false;
    bool m_stopping = false;
    bool m_stopped = false;        // by the report
    std::exception_ptr m_failure;  // of a worker or the writer
    bool m_separateReader = false;
    bool m_readerDone = false;
    std::unique_ptr<CProjection> m_own;  // the copy when no worker runs
    std::shared_ptr<const CProjection> m_ownSource;
};

}  // namespace geoconv::file
