//
//  LEDGER.CPP  --  accounts and a monthly report, with streams
//
#include <iostream.h>
#include <iomanip.h>
#include <string.h>
#include <stdlib.h>

class Account {
    char name[20];
    long cents;
public:
    Account(const char *n = "", long c = 0) { strcpy(name, n); cents = c; }
    void post(long amount) { cents += amount; }
    long balance() const { return cents; }
    const char *owner() const { return name; }
    friend ostream &operator<<(ostream &os, const Account &a);
};

ostream &operator<<(ostream &os, const Account &a)
{
    os << setiosflags(ios::left) << setw(12) << a.name << resetiosflags(ios::left)
       << setw(10) << setiosflags(ios::fixed) << setprecision(2) << a.cents / 100.0;
    return os;
}

int main()
{
    Account book[3] = { Account("Rent", 0), Account("Food", 1250), Account("Books", -300) };
    long postings[] = { 45000L, -1999L, 2500L, 120L, -80L, 999L };
    long high = 0, low = 0;
    int i;

    for (i = 0; i < 6; i++) {
        book[i % 3].post(postings[i]);
        high = max(high, book[i % 3].balance());
        low = min(low, book[i % 3].balance());
    }
    cout << "Ledger" << endl << setfill('-') << setw(22) << "" << setfill(' ') << endl;
    for (i = 0; i < 3; i++)
        cout << book[i] << endl;
    char code[20];
    cout << "high " << high << ", low " << low << ", code " << strupr(ltoa(high, code, 36)) << endl;
    cout << "in hex " << hex << high << dec << ", and back " << high << endl;
    return 0;
}
