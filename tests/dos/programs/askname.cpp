//
//  ASKNAME.CPP  --  the old streams on the console
//
#include <iostream.h>
#include <iomanip.h>

int main()
{
    char name[20];
    int age;

    cout << "What is your name? ";
    cin >> name;
    cout << "And your age? ";
    cin >> age;
    cout << "Hello, " << name << ". In ten years you will be " << setw(3) << age + 10 << "." << endl;
    cerr << "done" << endl;
    return 0;
}
