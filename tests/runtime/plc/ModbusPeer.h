#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _modbus modbus_t;
typedef struct _modbus_mapping_t modbus_mapping_t;

// A Modbus server from libmodbus, the independent peer of our drivers,
// serving 65536 holding registers in a thread of the test. Requests whose
// start register is one of the fault addresses make it misbehave.
class ModbusPeer {
public:
    enum Fault : uint16_t {
        Late = 9000,           // answers after lateMs
        OtherStation = 9001,   // answers as station + 1 (TCP: unit id + 1)
        BadCrc = 9002,         // RTU: a wrong CRC; TCP: another transaction id
        Exception = 9003,      // exception 2, illegal data address
        Short = 9004,          // the answer without its last three bytes
        OtherFunction = 9005,  // the answer with function 4
        ByteCount = 9006,      // a read answer one register short, checksum and length fitting
        Silent = 9007,         // no answer
        Noise = 9008,          // RTU: two stray bytes before the answer; TCP: a frame of another transaction first
        Hangup = 9009,         // TCP: closes the connection instead of answering
        LengthField = 9010,    // TCP: the length field one too big
    };

    // A server on loopback TCP; port 0 takes a free one.
    static ModbusPeer *tcp(uint16_t port = 0);
    // A server for `station` on an open pseudo-terminal (its controller side).
    static ModbusPeer *rtu(int fd, int station);
    ~ModbusPeer();
    ModbusPeer(const ModbusPeer &) = delete;
    ModbusPeer &operator=(const ModbusPeer &) = delete;

    uint16_t port() const { return m_port; }
    // Also for a Late answer being waited for: a shorter time lets it go.
    void setLateMs(int ms) { m_lateMs = ms; }
    // Stops answering (requests are read and dropped) until called with false.
    void setDeaf(bool deaf) { m_deaf = deaf; }
    // Closes the open connection (TCP).
    void hangUp() { m_hangUp = true; }
    // TCP: closes the connection and stops listening, so that a connect is
    // refused, until called with false (then it listens on its port again).
    void setRefusing(bool refusing);

    // Serves only registers 0 .. count - 1, as a small server does: a request
    // reaching beyond gets exception 2 (illegal data address).
    void setRegisterCount(int count) { m_registerCount = count; }
    void setRegister(int address, uint16_t value);
    uint16_t reg(int address) const;
    // Requests taken in (whatever was done with them).
    int requests() const { return m_requests; }
    // Answers of the Late fault sent so far.
    int lateAnswers() const { return m_lateAnswers; }
    // Connections accepted (TCP).
    int connections() const { return m_connections; }
    // Read requests (function 3) taken in that start at `address`.
    int reads(int address) const;

    // A write the peer took (function 16): start register and values.
    struct Write {
        uint16_t start = 0;
        std::vector<uint16_t> values;
    };
    std::vector<Write> writes() const;
    // The values of the one-register writes taken at `address`, in their order.
    std::vector<uint16_t> singleWrites(int address) const;
    // The values that writes of any length brought to `address`, in their
    // order, each only where it differs from the one before.
    std::vector<uint16_t> changesAt(int address) const;

private:
    ModbusPeer() = default;
    bool start();
    void run();
    void runTcp();
    bool listenAgain();
    void serve(int client);
    void handle(const uint8_t *request, int length);
    void misbehave(uint16_t fault, const uint8_t *request, int length);
    std::vector<uint8_t> honestAnswer(const uint8_t *request);
    void sendRaw(std::vector<uint8_t> frame, bool appendCrc = true);

    modbus_t *m_ctx = nullptr;
    modbus_mapping_t *m_map = nullptr;
    bool m_rtu = false;
    int m_fd = -1;             // RTU line or TCP connection
    int m_listen = -1;
    int m_header = 0;
    uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_deaf{false};
    std::atomic<bool> m_hangUp{false};
    std::atomic<bool> m_refusing{false};
    std::atomic<int> m_lateMs{300};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_lateAnswers{0};
    std::vector<Write> m_writes;  // guarded by m_mutex
    std::vector<uint16_t> m_readStarts;  // guarded by m_mutex
    std::atomic<int> m_registerCount{65536};
};
