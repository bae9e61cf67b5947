// The node store of the parse driver: pieces handed out from large blocks,
// counted back, and the blocks handed out again once all have returned.
#include "grammar/ReservaNodos.h"

#include <QTest>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct pieza
{
    unsigned char* p;
    std::size_t bytes;
    std::size_t alineacion;
};

/// Takes pieces of the given sizes and alignments, in turn, until total
/// bytes have been handed out, each filled with its own number.
std::vector<pieza> toma(std::pmr::memory_resource& r, const std::vector<std::size_t>& tamanos, std::size_t alineacion,
                        std::size_t total)
{
    std::vector<pieza> piezas;
    std::size_t dado = 0;
    for (std::size_t i = 0; dado < total; ++i) {
        const std::size_t bytes = tamanos[i % tamanos.size()];
        auto* p = static_cast<unsigned char*>(r.allocate(bytes, alineacion));
        std::memset(p, int(piezas.size() % 251), bytes);
        piezas.push_back({p, bytes, alineacion});
        dado += bytes;
    }
    return piezas;
}

bool intactas(const std::vector<pieza>& piezas)
{
    for (std::size_t i = 0; i < piezas.size(); ++i)
        for (std::size_t k = 0; k < piezas[i].bytes; ++k)
            if (piezas[i].p[k] != i % 251)
                return false;
    return true;
}

void devuelve(std::pmr::memory_resource& r, const std::vector<pieza>& piezas)
{
    for (const pieza& x : piezas)
        r.deallocate(x.p, x.bytes, x.alineacion);
}

} // namespace

class TstReservaNodos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void piezas_data()
    {
        QTest::addColumn<std::vector<std::size_t>>("tamanos");
        QTest::addColumn<int>("alineacion");
        QTest::addColumn<int>("totalKb");
        QTest::addRow("node-sized, one block") << std::vector<std::size_t>{120, 48, 16} << 8 << 32;
        QTest::addRow("node-sized, many blocks") << std::vector<std::size_t>{120, 48, 16} << 8 << 40000;
        QTest::addRow("odd sizes, wide alignment") << std::vector<std::size_t>{1, 7, 33, 250} << 64 << 600;
        QTest::addRow("a piece larger than any block") << std::vector<std::size_t>{40u << 20} << 16 << 1;
    }
    void piezas()
    {
        QFETCH(std::vector<std::size_t>, tamanos);
        QFETCH(int, alineacion);
        QFETCH(int, totalKb);
        ReservaNodos* r = ReservaNodos::crea();
        QVERIFY(r->libre());
        const std::vector<pieza> piezas = toma(*r, tamanos, std::size_t(alineacion), std::size_t(totalKb) << 10);
        QVERIFY(!r->libre());
        for (const pieza& x : piezas)
            QCOMPARE(reinterpret_cast<std::uintptr_t>(x.p) % std::size_t(alineacion), std::uintptr_t(0));
        // Every piece kept its own bytes: none overlaps another.
        QVERIFY(intactas(piezas));
        devuelve(*r, piezas);
        QVERIFY(r->libre());
        r->suelta();
    }

    void vueltasReusanLosBloques()
    {
        ReservaNodos* r = ReservaNodos::crea();
        std::vector<pieza> piezas = toma(*r, {120}, 8, std::size_t(20) << 20);
        const std::size_t reservados = r->bytesReservados();
        QVERIFY(reservados >= std::size_t(20) << 20);
        unsigned char* primera = piezas.front().p;
        devuelve(*r, piezas);

        // The same work again takes the same memory, no more.
        r->reinicia();
        piezas = toma(*r, {120}, 8, std::size_t(20) << 20);
        QCOMPARE(piezas.front().p, primera);
        QCOMPARE(r->bytesReservados(), reservados);
        devuelve(*r, piezas);

        // A short round, then the blocks it did not reach are given back.
        r->reinicia();
        piezas = toma(*r, {120}, 8, 1000);
        devuelve(*r, piezas);
        r->reinicia();
        QVERIFY(r->bytesReservados() < std::size_t(1) << 20);
        piezas = toma(*r, {120}, 8, std::size_t(20) << 20);
        QVERIFY(intactas(piezas));
        devuelve(*r, piezas);
        r->suelta();
    }

    void piezasFueraTrasSoltarLaReserva()
    {
        // The owner lets go while pieces are out: they stay usable until
        // they come back.
        ReservaNodos* r = ReservaNodos::crea();
        const std::vector<pieza> piezas = toma(*r, {120, 16}, 8, std::size_t(3) << 20);
        r->suelta();
        QVERIFY(intactas(piezas));
        devuelve(*r, piezas);
    }
};

QTEST_GUILESS_MAIN(TstReservaNodos)
#include "tst_reserva_nodos.moc"
