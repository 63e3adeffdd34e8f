// Read transactions per second of our Modbus TCP client on its own (no
// communication thread, so no minimum step time) against a libmodbus server
// on loopback, next to libmodbus's own client reading the same registers
// from the same server in the same run.
#include "PlcExchange.h"
#include "PlcThreadContext.h"
#include "TModbusTCPClient.h"

#include <modbus.h>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace qvx::rt;

namespace {

constexpr int Registers = 64;  // one read block of the TCP driver

// A libmodbus server serving one client after the other.
class Server {
public:
    Server()
    {
        // Port 0 lets the system choose a free port, which getsockname reads back below for the
        // clients.
        m_ctx = modbus_new_tcp("127.0.0.1", 0);
        // Holding registers cover the full 16-bit address range; the other three tables are empty.
        m_map = modbus_mapping_new(0, 0, 65536, 0);
        for (int i = 0; i < Registers; ++i)
            m_map->tab_registers[i] = uint16_t(i * 3);
        // A receive gives up after 50 ms, so run() can look at m_stop even while a connected
        // client is silent.
        modbus_set_indication_timeout(m_ctx, 0, 50000);
        m_listen = modbus_tcp_listen(m_ctx, 1);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, because run() uses the context, the register map and the listening socket.
        m_thread = std::thread([this] { run(); });
    }
    ~Server()
    {
        // The thread has to end before the socket, context and map it works on are released; its
        // waits of 50 ms keep the join short.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
        modbus_free(m_ctx);
        modbus_mapping_free(m_map);
    }
    uint16_t port() const { return m_port; }

private:
    void run()
    {
        uint8_t request[MODBUS_TCP_MAX_ADU_LENGTH];
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // Without this timed wait, accept would block with no client and the destructor's join
            // would never return.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            modbus_set_socket(m_ctx, client);
            while (!m_stop) {
                // A positive n is a request to answer, 0 one to ignore. A timeout keeps the
                // connection, while another error, such as the client closing, leads back to
                // accept. Until then a second client waits, so each benchmark has to drop its
                // connection before the next can be served.
                const int n = modbus_receive(m_ctx, request);
                if (n > 0)
                    modbus_reply(m_ctx, request, n, m_map);
                else if (n < 0 && errno != ETIMEDOUT)
                    break;
            }
            ::close(client);
        }
    }

    modbus_t *m_ctx;
    modbus_mapping_t *m_map;
    int m_listen;
    uint16_t m_port;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

Server &server()
{
    // Built on first use and shared by both benchmarks, so they read from the same server;
    // destroyed at program exit, which joins its thread.
    static Server s;
    return s;
}

void BM_OurTcpClientReads(benchmark::State &state)
{
    PlcExchange exchange;
    PlcLinkConfig config;
    config.settings.SPSIPAdresse = QStringLiteral("127.0.0.1");
    config.settings.SPSIPPort = QString::number(server().port());
    std::atomic<bool> terminated{false};
    PlcThreadContext context(exchange, config, terminated, {});
    TModbusTCPClient client(context);
    // Connecting happens before the loop and so stays out of the measured time.
    if (!client.Restart().ok()) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state) {
        if (!client.fetch(0, 0, Registers).ok()) {
            state.SkipWithError("read failed");
            break;
        }
    }
    // One item is one read of 64 registers, so the rate shown is transactions per second, not
    // registers.
    state.SetItemsProcessed(state.iterations());
}
// Much of a read is waiting for the server's thread, which this thread's CPU time would leave out,
// so wall time sets the rate.
BENCHMARK(BM_OurTcpClientReads)->UseRealTime();

void BM_Baseline_LibmodbusClientReads(benchmark::State &state)
{
    modbus_t *ctx = modbus_new_tcp("127.0.0.1", server().port());
    if (modbus_connect(ctx) != 0) {
        state.SkipWithError("no connection");
        modbus_free(ctx);
        return;
    }
    uint16_t values[Registers];
    for (auto _ : state) {
        // The call returns the number of registers read, or -1, so a result other than 64 counts
        // as a failure.
        if (modbus_read_registers(ctx, 0, Registers, values) != Registers) {
            state.SkipWithError("read failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    modbus_close(ctx);
    modbus_free(ctx);
}
BENCHMARK(BM_Baseline_LibmodbusClientReads)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
